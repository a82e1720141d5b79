// Base of the board input components: turns pointer or key input into a few commands, raised
// as class-wide events so a game listens without holding the input component.
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

class InputController : public Component {
  public:
    static Event<> Left;
    static Event<> Right;
    static Event<> Down;
    static Event<> Up;
    static Event<int> Drag;  // an index to aim at, e.g. the column under the pointer

    static void OnLeft();
    static void OnRight();
    static void OnDown();
    static void OnUp();
    static void OnDrag(int value);
};
