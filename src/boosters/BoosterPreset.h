// One designer-set booster offer: what it does, what it costs and how its button reads.
#pragma once
#include <string>

#include "board/BoosterType.h"
#include "boosters/BoosterIcon.h"
#include "engine/Math.h"
#include "progress/Price.h"

struct BoosterPreset {
    BoosterType Type = BoosterType::Undo;
    BoosterIcon Icon;
    Color IconColor = Color::White();
    std::string Title;
    std::string Description;
    ::Price Price;
};
