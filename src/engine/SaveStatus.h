// Whether the player's progress is being kept on disk. Every result of the writer thread comes
// here on the main thread: the first failed save after good ones, and the first good save after
// failures, are each raised once with a plain text for the player (the status panel shows it).
// A file that fails stays failing until a later save of it works; while any does, saves fail.
#pragma once
#include <string>

#include "engine/Event.h"

namespace SaveStatus {
struct Change {
    bool saving = true;   // false: saves fail from now on; true: they work again
    std::string message;  // what the player is told
};
Event<const Change&>& Changed();
bool IsFailing();
// What the player is told while saves fail (for a screen that comes up after the failure).
const std::string& FailingMessage();

// The result of one save of `path`: written, or failed with its errno (0 when unknown).
void Report(const std::string& path, bool written, int errorCode, const std::string& detail);
// "Progress cannot be saved: the disk is full" and the like, for a failure's errno.
std::string FailureMessage(int errorCode);
constexpr const char* kSavingAgain = "Progress is saved again";

// Something the player must know about their saved data (logged, and shown like a failure's
// text); the last one is kept for a screen that comes up later.
void Notify(const std::string& message);
const std::string& Notice();

// Takes the writer thread's reports (idempotent; the preferences call it when they load).
void Listen();
// Forgets every failure (a new run, or a test).
void Reset();
}  // namespace SaveStatus
