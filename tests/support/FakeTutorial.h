// A tutorial a test controls: whether it is completed or running, and how often it was begun.
#pragma once
#include "shell/BoardTutorial.h"

class FakeTutorial : public BoardTutorial {
    COMPONENT(FakeTutorial)
  public:
    bool completed = false;
    bool running = false;
    int begun = 0;
    bool IsTutorialCompleted() const override { return completed; }
    bool InTutorial() const override { return running; }
    void BeginTutorial() override {
        ++begun;
        running = true;
    }
};
