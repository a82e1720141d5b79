// The replay viewer's look: a bar of controls along the bottom over a board that is only watched.
#pragma once

class GameObject;
class ReplayViewer;

namespace ReplayContent {
// An inactive layer holding the viewer; the caller wakes it.
ReplayViewer* BuildViewer();
}  // namespace ReplayContent
