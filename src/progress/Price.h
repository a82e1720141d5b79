// The cost of an offer: a currency and an amount.
#pragma once
#include "progress/PriceType.h"

struct Price {
    PriceType type = PriceType::Diamons;
    int value = 0;
};
