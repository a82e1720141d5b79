// A designer-set opening layout: numbered blocks at fixed cells, placed by the tutorials.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

struct NumberBlockPreset {
    Cell coordinate;
    int32_t number = 0;
};

class FieldPresetSO {
  public:
    std::vector<NumberBlockPreset> numberBlocks;
};
