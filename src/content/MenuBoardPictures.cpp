/*
 * Draws still miniatures of six game boards from plain shapes and number labels, with no game
 * running behind them. BuildBoardPicture finds the game's row and calls the draw function stored
 * in it. Each draw function wraps the parent in a Picture, which places pieces around the parent's
 * centre, and loads a Themed, which turns a colour index into the board's colours. Cell sizes come
 * from the parent's sizeDelta, read once, so the parent needs its size before the call and a later
 * resize does not redraw anything.
 */
#include <algorithm>
#include <string>

#include "board/ThemeSO.h"
#include "content/Palette.h"
#include "content/ShellContent.h"
#include "content/ShellGames.h"
#include "content/Ui.h"
#include "games/hexamerge/HexaMergeRules.h"
#include "games/x2blocks/X2BlockRules.h"

namespace {
// Numbers are drawn only where they stay readable.
constexpr float kMinNumberSize = 26;

// A short-lived helper that does not own its root: the pieces become children of root and stay
// after the Picture is gone.
struct Picture {
    GameObject* root;
    Vec2 size;

    // A negative radius means "choose one": 0.22 of the shorter side, so 22 for a 100 x 140 piece.
    // An explicit 0 is kept, as the hexagons need.
    Image* Piece(Vec2 centre, Vec2 size, Color color, ShapeKind kind = ShapeKind::RoundedRect,
                 float radius = -1) const {
        auto* img = Ui::Shape("Piece", root, {0.5f, 0.5f}, centre, size, color, kind,
                              radius < 0 ? std::min(size.x, size.y) * 0.22f : radius);
        img->raycastTarget = false;
        return img;
    }
    void Number(Image* on, long long n, float cell, Color color = Color::White()) const {
        // The limit works out at a cell of about 56.5 units: 60 gives a size of 27.6 and is drawn,
        // 50 gives 23 and leaves the tile blank.
        const float fontSize = cell * 0.46f;
        if (fontSize < kMinNumberSize) return;
        Ui::Label("N", on->gameObject(), std::to_string(n), fontSize, color, {0.5f, 0.5f}, {0, 0},
                  on->transform().sizeDelta * 0.9f);
    }
    // Centre of cell (x, y) of a cols x rows grid of `cell` units, (0, 0) at the lower left.
    static Vec2 At(int x, int y, int cols, int rows, float cell) {
        // With 5 columns of 100, x = 0 gives -200 and x = 4 gives 200. Dividing by 2.f matters for
        // even counts: 6 rows start at -250, where whole-number division would shift the grid by
        // half a cell.
        return {(x - (cols - 1) / 2.f) * cell, (y - (rows - 1) / 2.f) * cell};
    }
};

// A piece in its board's colours: the board's theme at the colour index its rules give.
struct Tint {
    Color block, number;
};

class Themed {
  public:
    explicit Themed(const std::string& path) : theme_(ThemeSO::Load(path)) {}
    Tint operator()(int index) const {
        // Block and number colours are looked up separately, so the two lists may differ in
        // length; an empty one gives the fallback.
        const auto pick = [index](const std::vector<Color>& colors, Color fallback) {
            if (colors.empty()) return fallback;
            const int n = int(colors.size());
            // Wraps the index in both directions. In C++ -1 % 8 is -1, so n is added before the
            // second remainder, which gives 7.
            return colors[size_t(((index % n) + n) % n)];
        };
        // Without a theme the eight palette tiles stand in, with white numbers. Here a negative
        // index becomes 0 instead of wrapping.
        if (!theme_) return {Palette::Tiles[size_t(std::max(index, 0)) % 8], Color::White()};
        return {pick(theme_->blockColors, Palette::Tiles[0]), pick(theme_->numberColors, Color::White())};
    }

  private:
    std::shared_ptr<const ThemeSO> theme_;
};
}  // namespace

namespace ShellContent {
void BuildBoardPicture(GameObject* parent, GameName game) {
    const GameRow& row = ShellGames::Get(game);
    // A game with no draw function leaves the parent empty.
    if (row.drawPicture) row.drawPicture(parent, row);
}
}  // namespace ShellContent

namespace ShellGames {
void DrawX2Blocks(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const Themed themed(game.themePath);
    const auto tint = [&themed](long long n) { return themed(X2BlockRules::ColorIndexByNumber(n)); };
    const int cols = 5, rows = 6;
    // The tighter direction decides, so cells stay square: 400 x 600 gives min(80, 100) = 80.
    const float cell = std::min(p.size.x / cols, p.size.y / rows);
    for (int x = 0; x < cols; ++x)
        p.Piece({Picture::At(x, 0, cols, rows, cell).x, 0}, {cell * 0.92f, cell * rows},
                Palette::PanelLight.WithAlpha(0.5f));
    // One list per column, read from the top row down. A 0 ends the column, so it cannot stand for
    // a gap: {2, 8, 0} puts 2 in row 5 and 8 in row 4.
    const long long stacks[5][3] = {{2, 8, 0}, {4, 0, 0}, {16, 2, 4}, {8, 0, 0}, {32, 4, 0}};
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < 3 && stacks[x][y]; ++y) {
            const long long n = stacks[x][y];
            // Blocks hang from the top row, as on the board.
            Image* t = p.Piece(Picture::At(x, rows - 1 - y, cols, rows, cell), {cell * 0.86f, cell * 0.86f},
                               tint(n).block);
            p.Number(t, n, cell, tint(n).number);
        }
    // A launched block flies up its column, its trail below it.
    Image* flying = p.Piece(Picture::At(3, 1, cols, rows, cell), {cell * 0.86f, cell * 0.86f}, tint(8).block);
    // Column 3 already has an 8 hanging at its top, so the flying block is shown on its way to an
    // equal one.
    p.Number(flying, 8, cell, tint(8).number);
    p.Piece(Picture::At(3, 0, cols, rows, cell) + Vec2{0, cell * 0.05f}, {cell * 0.14f, cell * 0.5f},
            Color(1, 1, 1, 0.35f));
}

void DrawColorRings(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const Themed themed(game.themePath);
    const auto colour = [&themed](int i) { return themed(i).block; };
    const float cell = std::min(p.size.x, p.size.y) / 3;
    // Both lists are indexed by cell, from the lower left along each row, and -1 means no ring of
    // that size. Cell 5 is column 2, row 1, with a big ring of colour 6 and no middle one.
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

void DrawBlocks1010(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const Themed themed(game.themePath);
    const int n = 8;
    const float cell = std::min(p.size.x, p.size.y) / n;
    // Written top row first, while y counts from the bottom, hence rows[n - 1 - y] below. Each
    // string needs 8 characters, and a digit is used directly as a colour index.
    const char* rows[n] = {"..1..223", "..1...23", "4411..33", "44......",
                           "......55", ".666..55", ".6..7...", "....777."};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const char ch = rows[n - 1 - y][x];
            const Color color = ch == '.' ? Palette::PanelLight.WithAlpha(0.6f) : themed(ch - '0').block;
            p.Piece(Picture::At(x, y, n, n, cell), {cell * 0.88f, cell * 0.88f}, color);
        }
}

void DrawGet11(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const Themed themed(game.themePath);  // a number's colour index is the number
    const int n = 5;
    const float cell = std::min(p.size.x, p.size.y) / n;
    // Unlike the strings of DrawBlocks1010, the first list here is the bottom row, since y is used
    // as it stands.
    const int numbers[n][n] = {
        {1, 2, 2, 3, 1}, {4, 1, 3, 3, 2}, {2, 5, 1, 4, 1}, {1, 2, 6, 2, 3}, {3, 1, 2, 1, 4}};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = numbers[y][x];
            Image* t = p.Piece(Picture::At(x, y, n, n, cell), {cell * 0.9f, cell * 0.9f}, themed(v).block);
            p.Number(t, v, cell, themed(v).number);
        }
}

void DrawMake10(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const int n = 6;
    const float cell = std::min(p.size.x, p.size.y) / n;
    // Numbered tiles in the game's own colours; the bottom row's 3 + 4 + 3 is about to make ten.
    const Themed themed(game.themePath);  // a number's colour index is the number less one
    const int numbers[n][n] = {{4, 0, 1, 0, 0, 0}, {0, 2, 0, 0, 5, 0}, {1, 0, 0, 3, 0, 4},
                               {0, 6, 0, 0, 2, 0}, {2, 0, 5, 1, 0, 0}, {3, 0, 4, 0, 3, 0}};
    for (int row = 0; row < n; ++row)
        for (int x = 0; x < n; ++x) {
            // The table is written from the top down, so it is flipped: row 5, the last one, lands
            // at y = 0.
            const int y = n - 1 - row, v = numbers[row][x];
            const Vec2 at = Picture::At(x, y, n, n, cell);
            if (v == 0) {
                p.Piece(at, {cell * 0.9f, cell * 0.9f}, Palette::PanelLight.WithAlpha(0.6f));
                continue;
            }
            // Empty cells have already left through the continue, so v is at least 1 and the index
            // at least 0.
            Image* t = p.Piece(at, {cell * 0.9f, cell * 0.9f}, themed(v - 1).block);
            p.Number(t, v, cell, themed(v - 1).number);
        }
}

void DrawHexaMerge(GameObject* parent, const GameRow& game) {
    const Picture p{parent, parent->transform().sizeDelta};
    const Themed themed(game.themePath);
    // Flat-topped hexagons in columns, odd columns half a cell higher, as on the board.
    const int cols = 6, rows = 4;
    const float k = 0.8660254f;  // height of a flat-topped hexagon per unit of width
    // Columns are 0.75 of a width apart, so six span 4.75 widths; the half-cell shift makes four
    // rows span 4.5 heights. For 475 x 400 the limits are 100 and about 102.6, so w is 100.
    const float w = std::min(p.size.x / ((cols - 1) * 0.75f + 1), p.size.y / ((rows + 0.5f) * k));
    const float h = w * k;
    // Indexed by column first, then by row from the bottom up; 0 is an empty cell.
    const long long values[cols][rows] = {{2, 0, 8, 0},  {0, 4, 4, 16}, {32, 0, 2, 0},
                                          {8, 64, 0, 4}, {0, 2, 16, 0}, {4, 0, 8, 2}};
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
            // Moving odd columns up and even ones down by a quarter height gives the half-cell
            // difference and keeps the whole picture centred.
            const Vec2 centre{(x - (cols - 1) / 2.f) * w * 0.75f,
                              (y - (rows - 1) / 2.f) * h + (x % 2 ? h / 4 : -h / 4)};
            const long long v = values[x][y];
            Image* hex =
                p.Piece(centre, {w * 0.94f, h * 0.94f},
                        v ? themed(HexaMergeRules::ColorIndex(v)).block : Palette::PanelLight.WithAlpha(0.6f),
                        ShapeKind::Hexagon, 0);
            // The height factor and the 0.75 column step hold just for flat-topped hexagons, so
            // the shape has to be set to match.
            hex->shape.pointyTop = false;
            // Passing 0.8 of the width makes the digits smaller than on a square tile; numbers
            // then appear from a width of about 71.
            if (v) p.Number(hex, v, w * 0.8f, themed(HexaMergeRules::ColorIndex(v)).number);
        }
}
}  // namespace ShellGames
