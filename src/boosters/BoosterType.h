// The booster kinds live with the board's targeting, which names them; the catalogue's users may
// include them from here.
#pragma once
#include "board/BoosterType.h"
