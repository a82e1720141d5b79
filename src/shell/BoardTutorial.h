// What a board asks of its tutorial: whether it has been completed, whether it is running, and
// to begin it. The tutorial engine's managers implement it; a board without a tutorial holds none.
#pragma once
#include "engine/Component.h"

class BoardTutorial : public Component {
  public:
    virtual bool IsTutorialCompleted() const = 0;
    virtual bool InTutorial() const = 0;
    virtual void BeginTutorial() = 0;
};
