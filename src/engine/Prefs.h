// Key-value preferences persisted as prefs.json in the data folder: one JSON object, integers
// as JSON integers, floats always with a fraction or exponent, strings as strings.
// Large values that grow entry by entry (the games' states) are documents: each is kept in a file
// of its own beside prefs.json, "<key>.journal", where a save appends what changed.
// Values are taken on the main thread; the writer thread writes them durably (temporary file,
// fsync, rename, fsync of the folder; appends fsynced), so no frame waits for the disk.
// A key keeps the type it was last set with: reading it as another type gives the default.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/PrefsDocument.h"

namespace Prefs {
// Reads prefs.json from `folder` (a missing file gives empty preferences; an unreadable or
// malformed one too, with a warning, and stays on disk until the next successful flush);
// later flushes write there. An empty folder keeps everything in memory only.
// Documents are read from their journals in the folder; a document wins over a value of the same
// key in prefs.json (left there by a build that kept everything in one file).
void Load(const std::string& folder);
// The same, with the journals read and checked on a thread of their own (a deep game's take
// longer than a frame): prefs.json is read at once; whatever touches a key held in a journal, or
// the store as a whole (DeleteAll, IsDirty, Flush, Load), waits until they are in. Commit takes
// them in once they are. Without threads, it is Load.
void BeginLoad(const std::string& folder);
// False while BeginLoad's journals are still being read.
bool DocumentsRead();
// Tests: called on the loading thread before it reads anything, so a test can hold it there.
void SetLoadingGate(std::function<void()> gate);
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
bool IsDirty();

// Stores a document under `key`: `head` is its JSON text with each list of `changes` standing as
// "key":[]. When `revision` is the stored document's, `changes` say what happened to its lists
// since then and only that is written; otherwise they must hold every entry and the document is
// written anew. GetString(key) gives the whole text. Returns the document's new revision.
uint64_t SetDocument(const std::string& key, const std::string& head,
                     const std::vector<PrefsDocument::ListChange>& changes, uint64_t revision);
// 0 when `key` holds no document.
uint64_t DocumentRevision(const std::string& key);
// The document under `key` with its list `list` standing apart (PrefsDocument::SplitOut); none
// when `key` holds no document or it has no such list.
std::optional<PrefsDocument::Split> GetDocumentSplit(const std::string& key, const std::string& list,
                                                     const std::vector<std::string>& alsoApart = {});
// How many of the first entries of list `list` of the document under `key` are held in its
// journal file, and where; none when `key` holds no document or it has no such list.
std::optional<PrefsDocument::StoredPart> GetDocumentStored(const std::string& key, const std::string& list);
// The document's head (its text with every list as []); none when `key` holds no document.
std::optional<std::string> GetDocumentHead(const std::string& key);

// Hands everything changed to the writer thread and returns at once; the engine calls it at the
// end of every frame.
void Commit();
// Commits and waits until it is on disk; false when a write failed (logged; the values stay in
// memory and are written again later). Used on quit, when going to the background, and by tests.
bool Flush();
inline bool FlushIfDirty() {
    return Flush();
}
// Main thread: takes the writer's reports; a failed write is logged, raised through WriteFailed
// and retried. The engine calls it every frame.
void DeliverWriteResults();
// Raised on the main thread for every failed background write: the file and the reason.
Event<const std::string&, const std::string&>& WriteFailed();
}  // namespace Prefs
