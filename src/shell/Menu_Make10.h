// The start menu of Make10.
#pragma once
#include "shell/ClassicMenuUI.h"

class Menu_Make10 : public ClassicMenuUI {
    COMPONENT(Menu_Make10)
};
