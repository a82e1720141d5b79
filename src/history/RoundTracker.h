// Counts a board's round as it is played, into the round its state keeps (so a relaunch goes on
// counting), and hands the round to the history when it ends.
#pragma once
#include <cstdint>
#include <string>

#include "progress/OpenRound.h"

class RoundTracker {
  public:
    // A gap between moves longer than this counts as this much play: the player was away.
    static constexpr double kIdleSeconds = 60;

    // Play time counts from now on (a start, a resume, the board shown again).
    void Resume();
    // A move was made; the first one opens the round. `highest` is the highest piece on the board
    // (0 where the game ranks none).
    void CountMove(OpenRound& round, int64_t highest);
    // Counted only while a round is open.
    static void CountBooster(OpenRound& round);
    static void CountDiamonds(OpenRound& round, int64_t earned);
    // Ends the round: one with a move in it is added to the game's history. False when no round
    // was open.
    static bool Finish(const std::string& gameId, OpenRound& round, int64_t score, bool newBest);

    static int64_t NowMs();

  private:
    double lastTick_ = -1;
};
