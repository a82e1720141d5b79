// The app's colours: one deep background, warm accents, and light text that reads on both.
#pragma once
#include "engine/Math.h"

namespace Palette {
constexpr Color Background = Color::Hex(0x1B1E3C);
constexpr Color BackgroundDeep = Color::Hex(0x12142B);
constexpr Color Panel = Color::Hex(0x2A2F5A);
constexpr Color PanelLight = Color::Hex(0x3A4177);
constexpr Color Text = Color::Hex(0xFFFFFF);
constexpr Color TextDim = Color::Hex(0xB8BEE6);
constexpr Color Accent = Color::Hex(0xFFC23D);  // gold: diamonds, best scores, primary buttons
constexpr Color AccentDark = Color::Hex(0xE39B12);
constexpr Color Positive = Color::Hex(0x4CD38A);
constexpr Color Negative = Color::Hex(0xFF5C7A);
constexpr Color Info = Color::Hex(0x4FA8FF);
constexpr Color Shadow = Color(0, 0, 0, 0.35f);
// Tile colours used for decoration and board pictures.
constexpr Color Tiles[] = {Color::Hex(0xFF6B6B), Color::Hex(0xFFA94D), Color::Hex(0xFFD43B),
                           Color::Hex(0x69DB7C), Color::Hex(0x38D9A9), Color::Hex(0x4DABF7),
                           Color::Hex(0x9775FA), Color::Hex(0xF783AC)};
}  // namespace Palette
