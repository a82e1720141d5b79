/*
 * Finds the layer's canvas on first use, keeps it, and enables it at start.
 */
#include "shell/SetCameraToCanvas.h"

#include "engine/GameObject.h"

Canvas* SetCameraToCanvas::GetCanvas() {
    if (!canvas) canvas = gameObject()->GetComponentInChildren<Canvas>(true);
    return canvas.Get();
}

void SetCameraToCanvas::Start() {
    if (Canvas* c = GetCanvas()) c->SetEnabled(true);
}
