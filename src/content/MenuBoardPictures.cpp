#include <algorithm>
#include <string>

#include "board/ThemeSO.h"
#include "content/Palette.h"
#include "content/ShellGames.h"
#include "content/Ui.h"

namespace {
// Numbers are drawn only where they stay readable.
constexpr float kMinNumberSize = 26;

struct Picture {
    GameObject* root;
    Vec2 size;

    Image* Piece(Vec2 centre, Vec2 size, Color color, ShapeKind kind = ShapeKind::RoundedRect,
                 float radius = -1) const {
        auto* img = Ui::Shape("Piece", root, {0.5f, 0.5f}, centre, size, color, kind,
                              radius < 0 ? std::min(size.x, size.y) * 0.22f : radius);
        img->raycastTarget = false;
        return img;
    }
    void Number(Image* on, long long n, float cell, Color color = Color::White()) const {
        const float fontSize = cell * 0.46f;
        if (fontSize < kMinNumberSize) return;
        Ui::Label("N", on->gameObject(), std::to_string(n), fontSize, color, {0.5f, 0.5f}, {0, 0},
                  on->transform().sizeDelta * 0.9f);
    }
    // Centre of cell (x, y) of a cols x rows grid of `cell` units, (0, 0) at the lower left.
    static Vec2 At(int x, int y, int cols, int rows, float cell) {
        return {(x - (cols - 1) / 2.f) * cell, (y - (rows - 1) / 2.f) * cell};
    }
};

Color TileFor(long long n) {
    int i = 0;
    for (long long v = n; v > 1; v /= 2) ++i;
    return Palette::Tiles[size_t(i) % 8];
}

}  // namespace

namespace ShellGames {
void DrawX2Blocks(GameObject* parent, const GameRow&) {
    const Picture p{parent, parent->transform().sizeDelta};
    const int cols = 5, rows = 6;
    const float cell = std::min(p.size.x / cols, p.size.y / rows);
    for (int x = 0; x < cols; ++x)
        p.Piece({Picture::At(x, 0, cols, rows, cell).x, 0}, {cell * 0.92f, cell * rows},
                Palette::PanelLight.WithAlpha(0.5f));
    const long long stacks[5][3] = {{2, 8, 0}, {4, 0, 0}, {16, 2, 4}, {8, 0, 0}, {32, 4, 0}};
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < 3 && stacks[x][y]; ++y) {
            const long long n = stacks[x][y];
            // Blocks hang from the top row, as on the board.
            Image* t = p.Piece(Picture::At(x, rows - 1 - y, cols, rows, cell), {cell * 0.86f, cell * 0.86f},
                               TileFor(n));
            p.Number(t, n, cell);
        }
    // A launched block flies up its column, its trail below it.
    Image* flying = p.Piece(Picture::At(3, 1, cols, rows, cell), {cell * 0.86f, cell * 0.86f}, TileFor(8));
    p.Number(flying, 8, cell);
    p.Piece(Picture::At(3, 0, cols, rows, cell) + Vec2{0, cell * 0.05f}, {cell * 0.14f, cell * 0.5f},
            Color(1, 1, 1, 0.35f));
}

void DrawColorRings(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    // The rings wear the game's own colours.
    const auto theme = ThemeSO::Load(game.themePath);
    auto colour = [&theme](int i) {
        return theme && size_t(i) < theme->blockColors.size() ? theme->blockColors[size_t(i)]
                                                              : Palette::Tiles[i];
    };
    const float cell = std::min(p.size.x, p.size.y) / 3;
    const int big[9] = {0, 3, -1, 5, 0, 6, -1, 3, 1};
    const int mid[9] = {4, -1, 2, 1, 0, -1, 6, 4, -1};
    for (int i = 0; i < 9; ++i) {
        const Vec2 c = Picture::At(i % 3, i / 3, 3, 3, cell);
        p.Piece(c, {cell * 0.92f, cell * 0.92f}, Palette::PanelLight.WithAlpha(0.6f));
        if (big[i] >= 0)
            p.Piece(c, {cell * 0.78f, cell * 0.78f}, colour(big[i]), ShapeKind::Ring)->shape.ringWidth =
                cell * 0.1f;
        if (mid[i] >= 0)
            p.Piece(c, {cell * 0.5f, cell * 0.5f}, colour(mid[i]), ShapeKind::Ring)->shape.ringWidth =
                cell * 0.09f;
    }
}

void DrawBlocks1010(GameObject* parent, const GameRow&) {
    const Picture p{parent, parent->transform().sizeDelta};
    const int n = 8;
    const float cell = std::min(p.size.x, p.size.y) / n;
    const char* rows[n] = {"..1..223", "..1...23", "4411..33", "44......",
                           "......55", ".666..55", ".6..7...", "....777."};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const char ch = rows[n - 1 - y][x];
            const Color color =
                ch == '.' ? Palette::PanelLight.WithAlpha(0.6f) : Palette::Tiles[(ch - '0') % 8];
            p.Piece(Picture::At(x, y, n, n, cell), {cell * 0.88f, cell * 0.88f}, color);
        }
}

void DrawGet11(GameObject* parent, const GameRow&) {
    const Picture p{parent, parent->transform().sizeDelta};
    const int n = 5;
    const float cell = std::min(p.size.x, p.size.y) / n;
    const int numbers[n][n] = {
        {1, 2, 2, 3, 1}, {4, 1, 3, 3, 2}, {2, 5, 1, 4, 1}, {1, 2, 6, 2, 3}, {3, 1, 2, 1, 4}};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = numbers[y][x];
            Image* t = p.Piece(Picture::At(x, y, n, n, cell), {cell * 0.9f, cell * 0.9f},
                               Palette::Tiles[(v * 3) % 8]);
            p.Number(t, v, cell);
        }
}

void DrawMake10(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const int n = 6;
    const float cell = std::min(p.size.x, p.size.y) / n;
    // Numbered tiles in the game's own colours; the bottom row's 3 + 4 + 3 is about to make ten.
    const std::shared_ptr<const ThemeSO> theme = ThemeSO::Load(game.themePath);
    const int numbers[n][n] = {{4, 0, 1, 0, 0, 0}, {0, 2, 0, 0, 5, 0}, {1, 0, 0, 3, 0, 4},
                               {0, 6, 0, 0, 2, 0}, {2, 0, 5, 1, 0, 0}, {3, 0, 4, 0, 3, 0}};
    for (int row = 0; row < n; ++row)
        for (int x = 0; x < n; ++x) {
            const int y = n - 1 - row, v = numbers[row][x];
            const Vec2 at = Picture::At(x, y, n, n, cell);
            if (v == 0) {
                p.Piece(at, {cell * 0.9f, cell * 0.9f}, Palette::PanelLight.WithAlpha(0.6f));
                continue;
            }
            const size_t i = size_t(v - 1);
            const bool themed = theme && i < theme->blockColors.size() && i < theme->numberColors.size();
            Image* t = p.Piece(at, {cell * 0.9f, cell * 0.9f},
                               themed ? theme->blockColors[i] : Palette::Tiles[i % 8]);
            p.Number(t, v, cell, themed ? theme->numberColors[i] : Color::White());
        }
}

void DrawHexaMerge(GameObject* parent, const GameRow&) {
    const Picture p{parent, parent->transform().sizeDelta};
    // Flat-topped hexagons in columns, odd columns half a cell higher, as on the board.
    const int cols = 6, rows = 4;
    const float k = 0.8660254f;  // height of a flat-topped hexagon per unit of width
    const float w = std::min(p.size.x / ((cols - 1) * 0.75f + 1), p.size.y / ((rows + 0.5f) * k));
    const float h = w * k;
    const long long values[cols][rows] = {{2, 0, 8, 0},  {0, 4, 4, 16}, {32, 0, 2, 0},
                                          {8, 64, 0, 4}, {0, 2, 16, 0}, {4, 0, 8, 2}};
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
            const Vec2 centre{(x - (cols - 1) / 2.f) * w * 0.75f,
                              (y - (rows - 1) / 2.f) * h + (x % 2 ? h / 4 : -h / 4)};
            const long long v = values[x][y];
            Image* hex = p.Piece(centre, {w * 0.94f, h * 0.94f},
                                 v ? TileFor(v) : Palette::PanelLight.WithAlpha(0.6f), ShapeKind::Hexagon, 0);
            hex->shape.pointyTop = false;
            if (v) p.Number(hex, v, w * 0.8f);
        }
}
}  // namespace ShellGames
