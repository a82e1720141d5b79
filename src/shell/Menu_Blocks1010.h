// The start menu of Blocks1010.
#pragma once
#include "shell/ClassicMenuUI.h"

class Menu_Blocks1010 : public ClassicMenuUI {
    COMPONENT(Menu_Blocks1010)
};
