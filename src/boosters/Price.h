// Prices live with the player's currency in progress/; the catalogue's users may include them from
// here.
#pragma once
#include "progress/Price.h"
