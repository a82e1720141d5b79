/*
 * Fills an open round move by move and turns it into a RoundRecord for the history when it ends.
 * CountMove measures time from the last tick, so Resume has to be called when play goes on, or the
 * pause before it is counted too.
 */
#include "history/RoundTracker.h"

#include <algorithm>
#include <chrono>

#include "engine/Time.h"
#include "history/RoundHistory.h"

int64_t RoundTracker::NowMs() {
    using namespace std::chrono;
    // At least 1, because RoundHistory::Add reads a start of 0 as no start.
    return std::max<int64_t>(1, duration_cast<milliseconds>(Clock::Now().time_since_epoch()).count());
}

void RoundTracker::Resume() {
    lastTick_ = Time::realtimeSinceStartup;
}

void RoundTracker::CountMove(OpenRound& round, int64_t highest) {
    const double now = Time::realtimeSinceStartup;
    if (!round.IsOpen()) {
        round = OpenRound{};
        round.startedAt = NowMs();
    } else if (lastTick_ >= 0 && now > lastTick_) {
        // A gap of 2.5 seconds adds 2500 ms, one of 90 seconds adds 60000. The opening move adds
        // nothing.
        round.playedMs += int64_t(std::min(now - lastTick_, kIdleSeconds) * 1000);
    }
    lastTick_ = now;
    ++round.moves;
    round.highest = std::max(round.highest, highest);
}

void RoundTracker::CountBooster(OpenRound& round) {
    if (round.IsOpen()) ++round.boosters;
}

void RoundTracker::CountDiamonds(OpenRound& round, int64_t earned) {
    if (round.IsOpen() && earned > 0) round.diamonds += earned;
}

bool RoundTracker::Finish(const std::string& gameId, OpenRound& round, int64_t score, bool newBest) {
    if (!round.IsOpen()) return false;
    if (round.moves > 0) {
        RoundRecord r;
        r.startedAt = round.startedAt;
        // A clock put back during the round cannot make it end before it started.
        r.endedAt = std::max(NowMs(), round.startedAt);
        r.score = score;
        r.playedMs = round.playedMs;
        r.moves = round.moves;
        r.highest = round.highest;
        r.boosters = round.boosters;
        r.diamonds = round.diamonds;
        r.newBest = newBest;
        // `number` and `totalMs` are left for Add, which knows the round before.
        RoundHistory::Current().Add(gameId, r);
    }
    round = OpenRound{};
    return true;
}
