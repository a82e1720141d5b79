// The panel base lives in engine/, so the booster panels below the shell can derive from it; the
// shell's panels may include it from here.
#pragma once
#include "engine/PopupUI.h"
