// The games the app offers, one row each: content hands the rows to the shell at start, and the
// session manager, the main menu, the game menus, the house ads and the analytics names all read
// them. A game is added by its folder and one row.
#pragma once
#include <string_view>
#include <vector>

#include "shell/GameName.h"

class BoardShell;
class GameObject;
class GameMenuUI;
struct GameRow;

namespace GameRegistryTypes {
// Registers the game's templates (its board first of all).
using BoardBuilder = void (*)();
// Builds the game's start menu onto its board screen and returns it.
using MenuBuilder = GameMenuUI* (*)(GameObject* screen, const GameRow& game);
// Draws a small picture of the game's board, filling `parent`.
using PictureBuilder = void (*)(GameObject* parent, const GameRow& game);
// Builds the game's first-play lesson onto its board and hands it to the controller.
using TutorialBuilder = void (*)(GameObject* board, BoardShell* controller);
}  // namespace GameRegistryTypes

struct GameRow {
    GameName name;
    const char* id;             // the game id; stored names and analytics read it
    const char* title;          // as the player reads it
    const char* boardTemplate;  // template path of the board screen
    GameRegistryTypes::BoardBuilder registerBoard;
    GameRegistryTypes::MenuBuilder buildMenu;
    GameRegistryTypes::PictureBuilder drawPicture;
    const char* tagline;                               // what the game's house advertisement says
    const char* themePath;                             // the colour theme of its board
    const char* boosterOffer;                          // the booster list its board offers
    GameRegistryTypes::TutorialBuilder buildTutorial;  // null: the game has no lesson
    // What the player calls the piece the game ranks ("Highest block"), whose value each round
    // records (BoardShell::HighestPiece); null: the game ranks none.
    const char* highestPiece = nullptr;
};

namespace GameRegistry {
// Replaces the rows; content calls it once at start, in the order the main menu lists them.
void Install(std::vector<GameRow> rows);
// Adds one row, or replaces the row of the same game.
void Add(const GameRow& row);
const std::vector<GameRow>& Rows();
// The row of a game, or null when it has none.
const GameRow* Find(GameName name);
const GameRow* Find(std::string_view id);
}  // namespace GameRegistry
