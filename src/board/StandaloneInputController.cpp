/*
 * Polls three arrow keys and passes each new press to the base class's shared events.
 */
#include "board/StandaloneInputController.h"

#include "engine/EventSystem.h"

void StandaloneInputController::Update() {
    if (Input::GetKeyDown(KeyCode::Left)) OnLeft();
    if (Input::GetKeyDown(KeyCode::Right)) OnRight();
    if (Input::GetKeyDown(KeyCode::Down)) OnDown();
}
