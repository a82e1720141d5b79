/*
 * Defines the one shared instance of each input event and the static methods that raise them,
 * whichever input component calls.
 */
#include "board/InputController.h"

Event<> InputController::Left;
Event<> InputController::Right;
Event<> InputController::Down;
Event<> InputController::Up;
Event<int> InputController::Drag;

void InputController::OnLeft() {
    Left.Invoke();
}
void InputController::OnRight() {
    Right.Invoke();
}
void InputController::OnDown() {
    Down.Invoke();
}
void InputController::OnUp() {
    Up.Invoke();
}
void InputController::OnDrag(int value) {
    Drag.Invoke(value);
}
