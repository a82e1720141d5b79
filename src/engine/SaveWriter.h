// The writer thread of saved files. The main thread takes its values, hands over what to write
// (whole files replaced atomically and durably, records appended durably, files removed) and goes
// on; the writer writes them in order, merges what piles up while it is busy (the newest content
// of a file wins, appended records are joined), and reports failures back to the main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace SaveWriter {
// Run: a save of several steps (write, read back, keep a backup), done by `run` on the writer
// thread; a newer Run for the same file replaces one still waiting, like Replace.
enum class Op { Replace, Append, Remove, Compact, Run };
struct Job {
    std::string path;
    Op op = Op::Replace;
    std::string bytes;
    // Compact: turns the file's bytes into its compacted form (run on the writer thread).
    std::function<std::string(const std::string&)> compact;
    // Run: false with a reason and, when known, the errno behind it.
    std::function<bool(std::string* error, int* errorCode)> run;
    // Written after every other job of the same hand-over (an index file that names the others).
    bool last = false;
    // Replace and Compact keep the file they replace as "<path>.bak" (BackedUpFile); Remove
    // removes that backup too.
    bool keepBackup = false;
};
struct Failure {
    std::string path;
    std::string error;
    int code = 0;  // errno when known (ENOSPC, EROFS, EFBIG over the size cap, ...), else 0
};

// Queues the jobs of one save and returns at once.
void Submit(std::vector<Job> jobs);
// Blocks until everything handed over so far is written or has failed.
void WaitIdle();
// True while something handed over is not yet written.
bool Busy();
// Main thread: the failures reported since the last call, oldest first.
std::vector<Failure> TakeFailures();
// Main thread: raises Failed for every failure and Written for every file written since the
// last call, in the order they happened (the engine calls it every frame; Prefs, the progress
// file and the save status the player is told about listen).
void DeliverFailures();
Event<const Failure&>& Failed();
Event<const std::string&>& Written();
// Stops the thread after the last write (tests and exit); a later Submit starts it again.
void Shutdown();
}  // namespace SaveWriter
