// The start menu of X2Blocks, with a display of the highest block reached that grows in after
// the menu opens.
#pragma once
#include <cstdint>

#include "board/NumberedBrick.h"
#include "shell/ClassicMenuUI.h"

class ThemeSO;

class Menu_X2Blocks : public ClassicMenuUI {
    COMPONENT(Menu_X2Blocks)
  public:
    Ref<NumberedBrick> highestBlock;

    void Start() override;
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    void Hide(Action onCompleted = nullptr, bool useAnimation = false) override;
    void SetHighestNumber(int64_t number, int colorIndex, const ThemeSO* themeSO);

  private:
    Tween grow_;
};
