// A designer-set opening layout (the tutorials' fixed boards): a list of cells and the numbers
// that start on them. Read from a data asset {"numberBlocks": [{"coordinate": [x, y], "number": n}]}.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"

struct NumberBlockPreset {
    Cell coordinate;
    int number = 0;
};

struct FieldPresetSO {
    std::vector<NumberBlockPreset> numberBlocks;

    // A malformed entry fails the whole read and leaves this preset unchanged.
    bool FromJson(const Json& j, std::string* error);
    // The asset at `path`; none, logged, when missing or unreadable.
    static std::optional<FieldPresetSO> Load(const std::string& path);
};
