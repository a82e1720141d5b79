// The writer thread of saved files. The main thread takes its values, hands over what to write
// (whole files replaced atomically and durably, records appended durably, files removed) and goes
// on; the writer writes them in order, merges what piles up while it is busy (the newest content
// of a file wins, appended records are joined), and reports failures back to the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/PrefsDocument.h"
#include "engine/StoredEntries.h"

namespace SaveWriter {
// Run: a save of several steps (write, read back, keep a backup), done by `run` on the writer
// thread; a newer Run for the same file replaces one still waiting, like Replace.
enum class Op { Replace, Append, Remove, Compact, Run };
// A part of a job's bytes its sender wants told where they landed: `ticket` is the sender's own
// number, `at` where the part starts in the job's bytes (parts of jobs merged keep their own).
struct Piece {
    uint64_t ticket = 0;
    size_t at = 0;
};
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
    // Replace, Append and Compact of a journal: once written, the file is opened again and held,
    // and Placed says where the pieces are (a whole file written anew is also read as a journal).
    std::vector<Piece> pieces;
};
// Where a job with pieces put its bytes. Only whole, synced writes are told: a failed append is
// cut back and never reported here, so no place points at bytes the file does not hold.
struct Placement {
    std::string path;
    std::vector<Piece> pieces;
    uint64_t base = 0;   // where the job's first byte lies in the file
    bool whole = false;  // the file was written anew (Replace, Compact)
    std::shared_ptr<StoredEntries::File> file;
    // Whole: the journal the new file holds, its lists' entries in `file`; null when unreadable.
    std::shared_ptr<PrefsDocument> journal;
};
struct Failure {
    std::string path;
    std::string error;
    int code = 0;  // errno when known (ENOSPC, EROFS, EFBIG over the size cap, ...), else 0
    std::shared_ptr<const Placement> placement;  // a success of a job with pieces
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
// Raised after Written for a job with pieces, on the main thread.
Event<const Placement&>& Placed();
// Stops the thread after the last write (tests and exit); a later Submit starts it again.
void Shutdown();
}  // namespace SaveWriter
