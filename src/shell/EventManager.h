// Commands from the shared panels to whichever board is on screen, and from the games to the
// meta-game services above them. The active game controller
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
    // A good moment to ask for a store rating; the rating service decides whether to ask.
    static Event<> RequestRating;

    static void Call_StartGame();
    static void Call_ShowGameMenuEvent();
    static void Call_RestartGame();
    static void Call_EndGame();
    static void Call_RequestRating();
};
