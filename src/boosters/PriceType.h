// See Price.h.
#pragma once
#include "progress/PriceType.h"
