// The start menu of HexaMerge.
#pragma once
#include "shell/ClassicMenuUI.h"

class Menu_HexaMerge : public ClassicMenuUI {
    COMPONENT(Menu_HexaMerge)
};
