// The replay viewer's look, a bar of controls along the bottom over a board that is only watched,
// and the list of a game's kept rounds.
#pragma once

class GameObject;
class ReplayViewer;

namespace ReplayContent {
// An inactive layer holding the viewer; the caller wakes it.
ReplayViewer* BuildViewer();
// The list of a game's kept rounds, an inactive panel of the main scene.
GameObject* BuildList();
}  // namespace ReplayContent
