// The start menu of Get11Blocks.
#pragma once
#include "shell/ClassicMenuUI.h"

class Menu_Get11 : public ClassicMenuUI {
    COMPONENT(Menu_Get11)
};
