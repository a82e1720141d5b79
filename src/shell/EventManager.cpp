/*
 * Defines the static events and the calls that raise them. Raising one runs its current
 * subscribers; with no board listening, only the empty handler runs.
 */
#include "shell/EventManager.h"

Event<> EventManager::StartGame;
Event<> EventManager::ShowGameMenu;
Event<> EventManager::RestartGame;
Event<> EventManager::EndGame;
Event<> EventManager::RequestRating;

namespace {
// Runs after the definitions above (same file), before any frame.
[[maybe_unused]] const bool kEmptyHandlers = [] {
    for (Event<>* e : {&EventManager::StartGame, &EventManager::ShowGameMenu, &EventManager::RestartGame,
                       &EventManager::EndGame, &EventManager::RequestRating})
        e->Subscribe([] {});
    // The value carries no meaning; it gives the subscriptions a static initialiser to run in.
    return true;
}();
}  // namespace

void EventManager::Call_StartGame() {
    StartGame.Invoke();
}
void EventManager::Call_ShowGameMenuEvent() {
    ShowGameMenu.Invoke();
}
void EventManager::Call_RestartGame() {
    RestartGame.Invoke();
}
void EventManager::Call_EndGame() {
    EndGame.Invoke();
}
void EventManager::Call_RequestRating() {
    RequestRating.Invoke();
}
