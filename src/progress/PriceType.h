// The currency a price is paid in; diamonds are the only one.
#pragma once

enum class PriceType {
    Diamons = 0,
};
