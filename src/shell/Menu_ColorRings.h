// The start menu of ColorRings.
#pragma once
#include "shell/ClassicMenuUI.h"

class Menu_ColorRings : public ClassicMenuUI {
    COMPONENT(Menu_ColorRings)
};
