/*
 * Checks the four global commands: each has one handler from the start, is raised by its own
 * function alone, and loses a listener when that listener is destroyed. The tests walk one table
 * pairing each event with its raising function and compare a log of what arrived. The events
 * outlive each test, so the exact counts hold only if earlier listeners have let go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/EventManager.h"

namespace {

struct Command {
    const char* name;
    // A reference, so subscribing through a copied Command still reaches the global event.
    Event<>& event;
    void (*call)();
};

std::vector<Command> Commands() {
    return {{"StartGame", EventManager::StartGame, EventManager::Call_StartGame},
            {"ShowGameMenu", EventManager::ShowGameMenu, EventManager::Call_ShowGameMenuEvent},
            {"RestartGame", EventManager::RestartGame, EventManager::Call_RestartGame},
            {"EndGame", EventManager::EndGame, EventManager::Call_EndGame}};
}

// Stands in for a game controller: listens to every command while it lives.
struct Board {
    std::vector<std::string>& log;
    std::string name;
    // The handlers capture this, so their connections must end with the board, and a board must
    // not be moved once built.
    std::vector<ScopedConnection> connections;
    Board(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {
        for (const Command& c : Commands()) {
            const std::string entry = name + ":" + c.name;
            connections.emplace_back(c.event.Subscribe([this, entry] { log.push_back(entry); }));
        }
    }
};

}  // namespace

TEST(EventManager, EveryCommandStartsWithOneEmptyHandlerAndCanBeRaisedAlone) {
    for (const Command& c : Commands()) {
        EXPECT_EQ(c.event.Count(), 1u) << c.name;
        c.call();
    }
}

TEST(EventManager, EachCallRaisesItsOwnCommandOnly) {
    std::vector<std::string> log;
    Board board(log, "A");
    for (const Command& c : Commands()) {
        log.clear();
        c.call();
        EXPECT_EQ(log, std::vector<std::string>{std::string("A:") + c.name});
    }
}

TEST(EventManager, OnlyTheLiveBoardAnswers) {
    std::vector<std::string> log;
    { Board first(log, "A"); }
    Board second(log, "B");
    EventManager::Call_RestartGame();
    EventManager::Call_EndGame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:RestartGame", "B:EndGame"}));
    // One handler from the start plus the second board's; a leftover from the first would make
    // three.
    for (const Command& c : Commands()) EXPECT_EQ(c.event.Count(), 2u) << c.name;
}
