// Whether file and network work may leave the main thread. On the desktop saves are written, the
// journals read and the connectivity probed on threads of their own. In the browser the file system
// and fetch() belong to the page's thread: a worker's file call is handed to it and waits, while
// that thread may be waiting for the worker. There such work stays on the main thread and only
// the drawing bands (TileWorkers) use threads.
#pragma once

namespace BackgroundWork {
bool Allowed();
// Tests take the browser's way on the desktop.
void SetAllowed(bool allowed);
}  // namespace BackgroundWork
