/*
 * These tests pin down how a board maps between cells, its own units and world positions, and
 * which cells count as neighbours, free or occupied. The fixture supplies a 5 x 5 board with
 * 100-unit cells and its corner at world (100, 200), so expected values can be worked out by hand.
 * World positions go to cells by subtracting the corner, dividing by the cell size, subtracting
 * the pivot and rounding. Group placement builds on that mapping and then consults the grid for
 * bricks already there.
 */
#include "BoardFixture.h"

using BoardGeometry = BoardTest;

TEST_F(BoardGeometry, CellSizesInOwnAndWorldUnits) {
    TestBoard* board = Board();
    EXPECT_EQ(board->GetBlockSize(), Vec2(100, 100));
    EXPECT_EQ(board->GetWorldBrickSize(), Vec2(100, 100));
    // A scaled board keeps its own units but covers less of the world.
    board->fieldTransform->transform().localScale = {0.5f, 0.25f, 1};
    EXPECT_EQ(board->GetBlockSize(), Vec2(100, 100));
    // World size is the cell size times the field's scale on each axis: 100 x 0.5 = 50 and 100 x
    // 0.25 = 25.
    EXPECT_EQ(board->GetWorldBrickSize(), Vec2(50, 25));
}

TEST_F(BoardGeometry, AnchoredPositionFollowsTheTemplatePivot) {
    TestBoard* board = Board();
    // The result is in field units from the lower-left corner, without the field's world offset.
    // With no template the pivot is the centre: 2 x 100 + 50 = 250 and 3 x 100 + 50 = 350.
    EXPECT_EQ(board->GetBlockAnchoredPosition({2, 3}), Vec2(250, 350));
    GameObject* tpl = GameObject::Create("Template", Root());
    tpl->transform().pivot = {0, 1};
    board->brickTemplate = tpl->AddComponent<NumberedBrick>();
    // A pivot of (0, 1) is the cell's upper-left corner: x = 2 x 100 + 0 and y = 3 x 100 + 100.
    EXPECT_EQ(board->GetBlockAnchoredPosition({2, 3}), Vec2(200, 400));
    EXPECT_EQ(board->GetBlockAnchoredPosition({0, 0}), Vec2(0, 100));
}

TEST_F(BoardGeometry, PositionToCellRoundsHalvesToEven) {
    TestBoard* board = Board();
    struct Case {
        Vec2 world;
        Vec2 pivot;
        Cell cell;
    } cases[] = {
        {{150, 250}, {0.5f, 0.5f}, {0, 0}},  // centre of the first cell
        {{590, 690}, {0.5f, 0.5f}, {4, 4}},  // inside the last one
        {{200, 250}, {0.5f, 0.5f}, {0, 0}},  // u = 0.5 -> 0
        {{300, 250}, {0.5f, 0.5f}, {2, 0}},  // u = 1.5 -> 2
        {{400, 450}, {0.5f, 0.5f}, {2, 2}},  // 2.5 -> 2 on both axes
        {{600, 250}, {0.5f, 0.5f}, {4, 0}},  // 4.5 -> 4
        {{100, 250}, {0.5f, 0.5f}, {0, 0}},  // -0.5 -> 0
        {{0, 100}, {0.5f, 0.5f}, {-2, -2}},  // -1.5 -> -2: off the board
        {{750, 250}, {0.5f, 0.5f}, {6, 0}},  // 6 columns right
        {{200, 200}, {0, 0}, {1, 0}},        // another pivot
        {{299, 399}, {0.5f, 0.5f}, {1, 1}},  // just below 1.5
        {{301, 401}, {0.5f, 0.5f}, {2, 2}},  // just above it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board->BrickPositionToCoords({c.world.x, c.world.y, 0}, c.pivot), c.cell)
            << c.world.x << "," << c.world.y;
    }
}

TEST_F(BoardGeometry, CoordsOfAPlacedBrickAreItsCell) {
    TestBoard* board = Board();
    for (Cell c : {Cell{0, 0}, Cell{4, 0}, Cell{2, 3}, Cell{4, 4}})
        EXPECT_EQ(board->GetCoords(Brick(board, c)), c);
}

TEST_F(BoardGeometry, DegenerateBoardGivesOffBoardCellsInsteadOfGarbage) {
    TestBoard* board = Board();
    // No columns or rows means no usable cell size to divide by, and converting an infinite or NaN
    // float to int is undefined in C++. The answer must be a cell that InField refuses, as it must
    // be without a field.
    board->bricksCount = {0, 0};
    const Cell c = board->BrickPositionToCoords({150, 250, 0}, {0.5f, 0.5f});
    EXPECT_FALSE(board->InField(c));
    board->fieldTransform = nullptr;
    EXPECT_FALSE(board->InField(board->BrickPositionToCoords({150, 250, 0}, {0.5f, 0.5f})));
}

TEST_F(BoardGeometry, NeighbourOrders) {
    TestBoard* board = Board();
    using Cells = std::vector<Cell>;
    // Order counts here, as vectors compare element by element: up, down, left, right, with cells
    // off the board left out.
    EXPECT_EQ(board->GetAdjacentCoords({0, 0}), (Cells{{0, 1}, {1, 0}}));
    EXPECT_EQ(board->GetAdjacentCoords({4, 4}), (Cells{{4, 3}, {3, 4}}));
    EXPECT_EQ(board->GetAdjacentCoords({0, 4}), (Cells{{0, 3}, {1, 4}}));
    EXPECT_EQ(board->GetAdjacentCoords({2, 2}), (Cells{{2, 3}, {2, 1}, {1, 2}, {3, 2}}));
    EXPECT_EQ(board->GetAdjacentCoords({4, 2}), (Cells{{4, 3}, {4, 1}, {3, 2}}));

    // The four side neighbours come first, then the diagonals: upper left, upper right, lower
    // left, lower right.
    EXPECT_EQ(board->GetAdjacentAreaCoords({2, 2}),
              (Cells{{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 1}, {3, 1}}));
    EXPECT_EQ(board->GetAdjacentAreaCoords({0, 0}), (Cells{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(board->GetAdjacentAreaCoords({4, 4}), (Cells{{4, 3}, {3, 4}, {3, 3}}));
    EXPECT_EQ(board->GetAdjacentAreaCoords({0, 2}), (Cells{{0, 3}, {0, 1}, {1, 2}, {1, 3}, {1, 1}}));
}

TEST_F(BoardGeometry, NeighboursFollowTheGridNotTheDesignerSize) {
    TestBoard* board = Board();
    board->field = Grid<Ref<NumberedBrick>>(2, 3);
    // bricksCount still says 5 x 5, but (1, 2) is the top right corner of the 2 x 3 grid, so only
    // down and left remain.
    EXPECT_EQ(board->GetAdjacentCoords({1, 2}), (std::vector<Cell>{{1, 1}, {0, 2}}));
}

TEST_F(BoardGeometry, TryGetCoordsPlacesAGroupOrRefuses) {
    TestBoard* board = Board();
    // An L of three blocks whose lowest-left block is over cell (1, 1), slightly off-centre.
    auto group = [&](Vec2 origin) {
        return std::vector<Ref<Block>>{BlockAt(origin + Vec2{0, 100}), BlockAt(origin),
                                       BlockAt(origin + Vec2{100, 0})};
    };
    std::vector<Cell> coords;
    ASSERT_TRUE(board->TryGetCoords(group({262, 338}), coords));
    // Cells come back in the order of the blocks. The first, at world (262, 438), gives 1.12 and
    // 1.88, which round to (1, 2).
    EXPECT_EQ(coords, (std::vector<Cell>{{1, 2}, {1, 1}, {2, 1}}));

    Brick(board, {2, 1});
    EXPECT_FALSE(board->TryGetCoords(group({262, 338}), coords));

    // Off the right edge: the first block fails, so later entries stay (0, 0).
    std::vector<Ref<Block>> offRight{BlockAt({650, 250}), BlockAt({150, 250})};
    EXPECT_FALSE(board->TryGetCoords(offRight, coords));
    EXPECT_EQ(coords, (std::vector<Cell>{{5, 0}, {0, 0}}));
    // The first block lands on (0, 0), but the second is at y = 150, which gives row -1.
    EXPECT_FALSE(board->TryGetCoords(group({150, 150}), coords));  // below the board

    // An empty group is refused, and the output is emptied too, so the two cells of the previous
    // call don't linger.
    EXPECT_FALSE(board->TryGetCoords({}, coords));
    EXPECT_TRUE(coords.empty());
}

TEST_F(BoardGeometry, EmptinessAndClearing) {
    TestBoard* board = Board();
    EXPECT_TRUE(board->IsEmptyField());
    EXPECT_FALSE(board->IsNoSpaceLeft());
    NumberedBrick* corner = Brick(board, {4, 4});
    EXPECT_FALSE(board->IsEmptyField());
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!board->field(x, y)) Brick(board, {x, y});
    EXPECT_TRUE(board->IsNoSpaceLeft());

    Ref<GameObject> cornerObject(corner->gameObject());
    board->ClearField();
    EXPECT_TRUE(board->IsEmptyField());
    // Destruction is flagged at once while the object goes away later, so this raw pointer is read
    // before the frame runs. The Ref taken above can be tested afterwards.
    EXPECT_TRUE(corner->IsDestroyed());
    Frames(1);
    EXPECT_FALSE(cornerObject);

    board->field = Grid<Ref<NumberedBrick>>(0, 0);
    // With no cells at all, none is occupied and none is free, so both answers are true.
    EXPECT_TRUE(board->IsEmptyField());
    EXPECT_TRUE(board->IsNoSpaceLeft());
}
