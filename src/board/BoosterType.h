// What a booster does; the values are stored in designer data, so they never change.
#pragma once
#include <optional>
#include <string>

enum class BoosterType {
    Undo = 0,
    ClearBlock = 1,
    ClearNumber = 2,
    Explosion = 3,
    RemoveFigure = 4,
    ClearHorizontalLine = 5,
    ClearVerticalLine = 6,
    Swap = 7,
};

inline constexpr int kBoosterTypeCount = 8;

// The member's name ("ClearBlock"); "Unknown" for a value outside the enumeration.
inline const char* BoosterTypeName(BoosterType type) {
    static constexpr const char* kNames[kBoosterTypeCount] = {
        "Undo",         "ClearBlock",          "ClearNumber",       "Explosion",
        "RemoveFigure", "ClearHorizontalLine", "ClearVerticalLine", "Swap"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kBoosterTypeCount ? kNames[i] : "Unknown";
}

// The member named `name`, or none.
inline std::optional<BoosterType> BoosterTypeFromName(const std::string& name) {
    for (int i = 0; i < kBoosterTypeCount; ++i)
        if (name == BoosterTypeName(static_cast<BoosterType>(i))) return static_cast<BoosterType>(i);
    return std::nullopt;
}
