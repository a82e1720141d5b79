// Names an advertising platform shares with its callers: banner sizes and screen positions.
#pragma once

enum class BannerSize { Standard = 0, Large = 1, MediumRectangle = 2, Smart = 3, Adaptive = 4 };

// Position flags of a banner, combined with |.
namespace AdPosition {
constexpr int Left = 1;
constexpr int HorizontalCenter = 2;
constexpr int Right = 4;
constexpr int Top = 16;
constexpr int Bottom = 32;
constexpr int BottomCenter = Bottom | HorizontalCenter;  // 34
}  // namespace AdPosition
