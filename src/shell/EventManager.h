// Commands from the shared panels to whichever board is on screen. The active game controller
// subscribes (through scoped connections) while it is active, so exactly that board answers.
#pragma once
#include "engine/Event.h"

class EventManager {
  public:
    // Each starts with one empty handler.
    static Event<> StartGame;  // extension point: nothing raises or handles it yet
    static Event<> ShowGameMenu;
    static Event<> RestartGame;
    static Event<> EndGame;

    static void Call_StartGame();
    static void Call_ShowGameMenuEvent();
    static void Call_RestartGame();
    static void Call_EndGame();
};
