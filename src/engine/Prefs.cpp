#include "engine/Prefs.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <variant>

#include "engine/AtomicFile.h"
#include "engine/BackedUpFile.h"
#include "engine/BackgroundWork.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SaveStatus.h"
#include "engine/SaveWriter.h"

// Each key keeps the type it was last set with; reading it as another type gives the
// caller's default, so an int never silently turns into a truncated float or back.
namespace Prefs {
namespace {
using Value = std::variant<int, float, std::string>;

struct Document {
    PrefsDocument doc;
    uint64_t revision = 0;
    std::string records;    // appended since the last hand-over
    bool rewrite = true;    // the file must be written anew (new, replaced, or a write failed)
    size_t fileBytes = 0;   // how large the file has grown, as far as this run knows
    bool loneCopy = false;  // read from the copy of a journal that is gone
    std::chrono::steady_clock::time_point retryAt{};  // after a failed write, not before this
};

struct Store {
    std::string folder;
    std::map<std::string, Value> values;
    std::map<std::string, Document> docs;
    std::set<std::string> removed;  // documents whose files are to go
    bool dirty = false;
    bool failing = false;  // prefs.json's last write failed: it is retried, not every frame
    // Files whose last write failed: a failure is said once, not on every retry, until one works.
    std::set<std::string> failingPaths;
    std::chrono::steady_clock::time_point retryAt{};
    uint64_t nextRevision = 1;
};
Store g;
void Listen();
void Await(const std::string& key);

const char* kFileName = "prefs.json";
const char* kDocumentExtension = ".journal";
// A journal is compacted once it outgrows four times what it holds, and 256 KB: at start too,
// so a folder that only ever sees short runs stays small.
constexpr size_t kMinCompaction = 256 * 1024;
bool Outgrown(size_t fileBytes, size_t valueBytes) {
    return fileBytes > std::max(kMinCompaction, 4 * valueBytes);
}

std::string FilePath() {
    return g.folder + "/" + kFileName;
}

bool IsPlainKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Keys become file names: unusual bytes as %XX, so no key can reach outside the folder.
std::string DocumentFileName(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (IsPlainKeyChar(c)) {
            out += c;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", unsigned(uint8_t(c)));
            out += buf;
        }
    }
    return out + kDocumentExtension;
}

std::optional<std::string> KeyOfDocumentFile(const std::string& name) {
    const std::string ext = kDocumentExtension;
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return std::nullopt;
    std::string key;
    for (size_t i = 0; i + ext.size() < name.size(); ++i) {
        if (name[i] != '%') {
            if (!IsPlainKeyChar(name[i])) return std::nullopt;
            key += name[i];
            continue;
        }
        unsigned v = 0;
        if (i + 2 >= name.size() - ext.size()) return std::nullopt;
        auto [end, ec] = std::from_chars(name.data() + i + 1, name.data() + i + 3, v, 16);
        if (ec != std::errc() || end != name.data() + i + 3) return std::nullopt;
        key += char(v);
        i += 2;
    }
    return key;
}

std::string DocumentPath(const std::string& key) {
    return g.folder + "/" + DocumentFileName(key);
}

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t Utf8Length(const std::string& s, size_t i) {
    unsigned char c = s[i];
    size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    char32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = s[i + k];
        if ((cc >> 6) != 2) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    bool ok = cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    return ok ? len : 0;
}

// JSON string as nlohmann writes it (UTF-8 kept, bad bytes as U+FFFD), but fast enough for
// the game states of six boards, which are flushed after every move.
void AppendQuoted(std::string& out, const std::string& s) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        size_t run = i;
        while (run < s.size() && (unsigned char)s[run] >= 0x20 && (unsigned char)s[run] < 0x80 &&
               s[run] != '"' && s[run] != '\\')
            ++run;
        out.append(s, i, run - i);
        i = run;
        if (i >= s.size()) break;
        unsigned char c = s[i];
        if (c >= 0x80) {
            size_t len = Utf8Length(s, i);
            if (len)
                out.append(s, i, len);
            else
                out += "\xEF\xBF\xBD";
            i += len ? len : 1;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
        ++i;
    }
    out += '"';
}

// Shortest text that reads back as the same float, always marked as a float.
std::string FloatText(float f) {
    char buf[64];
#ifdef __cpp_lib_to_chars
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, res.ptr);
#else
    // A library without floating-point to_chars (the browser's): the fewest digits that read back.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    std::string s(buf);
#endif
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

void AppendValue(std::string& out, const Value& v) {
    if (auto i = std::get_if<int>(&v))
        out += std::to_string(*i);
    else if (auto f = std::get_if<float>(&v))
        out += FloatText(*f);
    else
        AppendQuoted(out, std::get<std::string>(v));
}

std::string Serialize() {
    if (g.values.empty()) return "{}\n";
    size_t size = 8;
    for (const auto& [key, value] : g.values) {
        const std::string* text = std::get_if<std::string>(&value);
        size += key.size() + 32 + (text ? text->size() + text->size() / 4 : 0);
    }
    std::string out;
    out.reserve(size);
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : g.values) {
        out += first ? "  " : ",\n  ";
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        AppendValue(out, value);
    }
    out += "\n}\n";
    return out;
}

std::optional<Value> FromJson(const Json& j) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT_MAX)) return std::nullopt;
        int64_t v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return Value(int(v));
    }
    if (j.is_number_float()) {
        float f = float(j.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return Value(f);
    }
    if (j.is_string()) return Value(j.get<std::string>());
    return std::nullopt;
}

void ReadValues(const Json& root) {
    for (const auto& [key, item] : root.items()) {
        auto value = FromJson(item);
        if (!value) {
            Log::Warning("prefs.json: ignoring \"" + key + "\", not an int, float or string");
            continue;
        }
        g.values[key] = std::move(*value);
    }
}

void DropDocument(const std::string& key) {
    if (g.docs.erase(key) > 0) g.removed.insert(key);
}

void Set(const std::string& key, Value value) {
    Await(key);
    DropDocument(key);
    auto it = g.values.find(key);
    if (it != g.values.end() && it->second == value) return;
    g.values[key] = std::move(value);
    g.dirty = true;
    // After a failed write, a new change is tried at once; only the frames between wait.
    g.retryAt = {};
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    auto it = g.values.find(key);
    if (it == g.values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

SaveWriter::Job MakeJob(std::string path, SaveWriter::Op op, std::string bytes = {}, bool keepBackup = true);

// The journal's first `size` bytes, as read whole at start, become its copy unless it holds them
// already: compared and written on the writer thread, so a deep game's start reads no copy on the
// main thread. Appends made after the start queue behind it.
SaveWriter::Job RefreshCopyJob(const std::string& path, size_t size) {
    SaveWriter::Job job = MakeJob(BackedUpFile::BackupPath(path), SaveWriter::Op::Run, {}, false);
    job.run = [path, size, copy = job.path](std::string* error, int* code) {
        auto bytes = ReadWholeFile(path, error);
        if (!bytes) return false;
        if (bytes->size() < size) {
            if (error) *error = path + " is shorter than when it was read";
            return false;
        }
        bytes->resize(size);
        if (ReadWholeFile(copy) == bytes) return true;
        return WriteFileAtomic(copy, *bytes, error, code);
    };
    return job;
}

// The keys of the journals in the folder, and of copies whose journal is gone or no file.
std::set<std::string> DocumentKeys() {
    std::set<std::string> keys;
    std::error_code ec;
    const std::string backup = BackedUpFile::BackupPath("");
    for (const auto& entry : std::filesystem::directory_iterator(g.folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() > backup.size() &&
            name.compare(name.size() - backup.size(), backup.size(), backup) == 0)
            name.resize(name.size() - backup.size());
        if (auto key = KeyOfDocumentFile(name)) keys.insert(*key);
    }
    return keys;
}

// What reading the journals found, taken in on the main thread: the documents, the copies to
// refresh and what to tell the player.
struct ReadJournals {
    std::map<std::string, Document> docs;
    std::vector<SaveWriter::Job> jobs;
    std::vector<std::string> warnings;
};

// Every journal is read beside the last good copy kept with it: whatever is damaged or gone, the
// newest whole state of the two is used, and said. A journal found whole refreshes its copy; one
// that was mended, or has outgrown what it holds, is written anew (and its copy with it).
// Touches nothing shared: it runs on the loading thread.
ReadJournals ReadDocuments(const std::string& folder, const std::set<std::string>& keys) {
    ReadJournals out;
    for (const std::string& key : keys) {
        const std::string path = folder + "/" + DocumentFileName(key);
        std::string why;
        // Read mapped, not copied; the journal stays open, so its lists' entries stay there
        // rather than in memory.
        auto file = StoredEntries::Open(path, kMaxFileBytes, &why);
        const auto main = file ? file->Map(&why) : std::nullopt;
        if (!main) file.reset();
        std::error_code ec;
        const bool mainMissing = !main && !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        Document d;
        PrefsDocument::Recovery r = PrefsDocument::Recover(main ? &*main : nullptr, nullptr, d.doc, file);
        // The copy is read only for a journal that is not whole: a whole one has nothing to mend.
        if (!r.whole) {
            auto copyFile = StoredEntries::Open(BackedUpFile::BackupPath(path), kMaxFileBytes, nullptr);
            const auto backup = copyFile ? copyFile->Map(nullptr) : std::nullopt;
            r = PrefsDocument::Recover(main ? &*main : nullptr, backup ? &*backup : nullptr, d.doc, file);
        }
        const std::string problem = mainMissing ? path + " is missing"
                                    : !main     ? why
                                    : r.mainValid == 0
                                        ? "not a journal of saved data"
                                        : "cut short after byte " + std::to_string(r.mainValid);
        if (!r.ok) {
            out.warnings.push_back("Saved data \"" + key + "\" cannot be read; it is ignored: " + problem);
            continue;
        }
        if (r.damagedAt != std::string::npos)
            out.warnings.push_back("Saved data \"" + key + "\" is damaged after byte " +
                                   std::to_string(r.damagedAt) +
                                   (r.fromBackup ? "; its last good copy fills in what was lost"
                                                 : "; the saves after it are lost"));
        else if (r.fromBackup)
            out.warnings.push_back("Saved data \"" + key + "\" cannot be read (" + problem +
                                   "); its last good copy is used");
        d.fileBytes = main ? main->size() : 0;
        d.loneCopy = mainMissing;
        // A record cut off by a crash is dropped; writing the file anew removes it for good.
        d.rewrite = !r.whole || Outgrown(d.fileBytes, d.doc.Bytes());
        if (!d.rewrite) out.jobs.push_back(RefreshCopyJob(path, main->size()));
        if (file) file->Unmap();
        out.docs[key] = std::move(d);
    }
    return out;
}

// The journals of a deep game take longer than a frame to read and check, so they are read on a
// thread of their own while the splash shows. Until they are in, their keys are not in the store:
// whatever touches one of them, or the store as a whole, waits for them first.
struct Loading {
    std::set<std::string> keys;  // the documents still being read
    bool active = false;
    std::thread thread;
    std::atomic<bool> done{false};
    ReadJournals result;
    std::function<void()> gate;
    ~Loading() {
        if (thread.joinable()) thread.join();
    }
};
Loading g_loading;

// The journals read are taken in: a document wins over a value of the same key in prefs.json,
// but a value there beats the copy of a journal that was removed (a value put back by hand).
void TakeDocuments() {
    if (!g_loading.active) return;
    if (g_loading.thread.joinable()) g_loading.thread.join();
    ReadJournals read = std::move(g_loading.result);
    g_loading.result = {};
    g_loading.keys.clear();
    g_loading.active = false;
    for (const std::string& w : read.warnings) Log::Warning(w);
    std::erase_if(read.docs, [](const auto& kv) { return kv.second.loneCopy && g.values.count(kv.first); });
    for (auto& [key, d] : read.docs) {
        if (g.values.erase(key) > 0) g.dirty = true;
        d.revision = g.nextRevision++;
        g.docs[key] = std::move(d);
    }
    SaveWriter::Submit(std::move(read.jobs));
}

// Before `key` is touched: its journal, if it has one, is in.
void Await(const std::string& key) {
    if (g_loading.active && g_loading.keys.count(key)) TakeDocuments();
}

void StartReadingDocuments() {
    g_loading.keys = DocumentKeys();
    if (g_loading.keys.empty()) return;
    g_loading.active = true;
    g_loading.done = false;
    auto work = [folder = g.folder, keys = g_loading.keys, gate = g_loading.gate] {
        if (gate) gate();
        g_loading.result = ReadDocuments(folder, keys);
        g_loading.done = true;
    };
    if (!BackgroundWork::Allowed()) {
        work();
        return;
    }
    try {
        g_loading.thread = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to be had (a platform without threads): they are read now.
        work();
    }
}
}  // namespace

void BeginLoad(const std::string& folder) {
    // An earlier folder's journals are in, and whatever it still had on its way to disk gets
    // there first.
    TakeDocuments();
    SaveWriter::WaitIdle();
    Listen();
    SaveStatus::Listen();
    SaveWriter::DeliverFailures();
    g = Store{};
    g.folder = folder;
    if (folder.empty()) return;
    StartReadingDocuments();
    // Only prefs.json itself is read (a temporary file left by a crashed write is not), or, when
    // it is damaged or gone, the last good one kept beside it.
    std::optional<Json> root;
    const BackedUpFile::Loaded loaded =
        BackedUpFile::Read(FilePath(), [&](const std::string& text, std::string* why) {
            root = ParseJson(text);
            if (root && root->is_object()) return true;
            *why = "not a valid preferences file";
            return false;
        });
    if (!loaded.bytes) {
        // A bad file without a good backup stays until the next successful flush replaces it.
        if (!loaded.problem.empty())
            Log::Warning("prefs.json cannot be read (" + loaded.problem +
                         "); starting with empty preferences");
        return;
    }
    if (loaded.fromBackup)
        Log::Warning("prefs.json cannot be read (" + loaded.problem + "); its last good copy is used");
    ReadValues(*root);
}

void Load(const std::string& folder) {
    BeginLoad(folder);
    TakeDocuments();
}

bool DocumentsRead() {
    return !g_loading.active || g_loading.done;
}

void SetLoadingGate(std::function<void()> gate) {
    g_loading.gate = std::move(gate);
}

int GetInt(const std::string& key, int defaultValue) {
    Await(key);
    return Get<int>(key, defaultValue);
}
float GetFloat(const std::string& key, float defaultValue) {
    Await(key);
    return Get<float>(key, defaultValue);
}
std::string GetString(const std::string& key, const std::string& defaultValue) {
    Await(key);
    auto it = g.docs.find(key);
    if (it != g.docs.end()) return it->second.doc.Text();
    return Get<std::string>(key, defaultValue);
}

void SetInt(const std::string& key, int value) {
    Set(key, value);
}
void SetFloat(const std::string& key, float value) {
    // JSON has no infinity or NaN; keeping the old value beats writing a file we cannot read.
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: ignoring a non-finite value for \"" + key + "\"");
        return;
    }
    Set(key, value);
}
void SetString(const std::string& key, const std::string& value) {
    Await(key);
    // A document stays one, so its file never disagrees with prefs.json about who holds the key.
    if (g.docs.count(key)) {
        SetDocument(key, value, {}, 0);
        return;
    }
    Set(key, value);
}

bool HasKey(const std::string& key) {
    Await(key);
    return g.values.count(key) > 0 || g.docs.count(key) > 0;
}

void DeleteKey(const std::string& key) {
    Await(key);
    DropDocument(key);
    if (g.values.erase(key) > 0) g.dirty = true;
}

void DeleteAll() {
    TakeDocuments();
    for (auto& [key, d] : g.docs) g.removed.insert(key);
    g.docs.clear();
    g.values.clear();
    g.dirty = true;
}

bool IsDirty() {
    TakeDocuments();
    if (g.dirty || !g.removed.empty()) return true;
    for (const auto& [key, d] : g.docs)
        if (d.rewrite || !d.records.empty()) return true;
    return false;
}

uint64_t SetDocument(const std::string& key, const std::string& head,
                     const std::vector<PrefsDocument::ListChange>& changes, uint64_t revision) {
    Await(key);
    if (g.values.erase(key) > 0) g.dirty = true;
    g.removed.erase(key);
    auto it = g.docs.find(key);
    if (it != g.docs.end() && revision != 0 && it->second.revision == revision &&
        it->second.doc.Apply(head, changes, &it->second.records)) {
        it->second.revision = g.nextRevision++;
        it->second.retryAt = {};
        return it->second.revision;
    }
    Document& d = g.docs[key];
    d.retryAt = {};
    d.doc.Reset(head, changes);
    d.records.clear();
    d.rewrite = true;
    d.revision = g.nextRevision++;
    return d.revision;
}

std::optional<PrefsDocument::Split> GetDocumentSplit(const std::string& key, const std::string& list,
                                                     const std::vector<std::string>& alsoApart) {
    Await(key);
    auto it = g.docs.find(key);
    if (it == g.docs.end()) return std::nullopt;
    return it->second.doc.SplitOut(list, alsoApart);
}

std::optional<PrefsDocument::StoredPart> GetDocumentStored(const std::string& key, const std::string& list) {
    Await(key);
    auto it = g.docs.find(key);
    if (it == g.docs.end()) return std::nullopt;
    return it->second.doc.Stored(list);
}

std::optional<std::string> GetDocumentHead(const std::string& key) {
    Await(key);
    auto it = g.docs.find(key);
    if (it == g.docs.end()) return std::nullopt;
    return it->second.doc.Head();
}

uint64_t DocumentRevision(const std::string& key) {
    Await(key);
    auto it = g.docs.find(key);
    return it == g.docs.end() ? 0 : it->second.revision;
}

namespace {
// Every file of the preferences keeps its last good version beside it.
SaveWriter::Job MakeJob(std::string path, SaveWriter::Op op, std::string bytes, bool keepBackup) {
    SaveWriter::Job job;
    job.path = std::move(path);
    job.op = op;
    job.bytes = std::move(bytes);
    job.keepBackup = keepBackup;
    return job;
}
}  // namespace

void Commit() {
    // Journals still being read are taken in once they are, never waited for here: until then
    // only prefs.json's own values can have changed.
    if (g_loading.active && g_loading.done) TakeDocuments();
    if (g.folder.empty()) {
        g.dirty = false;
        g.removed.clear();
        for (auto& [key, d] : g.docs) d.records.clear(), d.rewrite = false, d.doc.DiscardOpen();
        return;
    }
    std::vector<SaveWriter::Job> jobs;
    for (const std::string& key : g.removed)
        jobs.push_back(MakeJob(DocumentPath(key), SaveWriter::Op::Remove, {}, true));
    g.removed.clear();
    const auto now = std::chrono::steady_clock::now();
    for (auto& [key, d] : g.docs) {
        // A write that failed is tried again, but not on every frame.
        if (d.rewrite && now < d.retryAt) continue;
        if (d.rewrite) {
            // The journal and its copy start out the same, so the copy is a good version of it
            // from the first save on, and the records appended later follow both.
            std::string bytes = d.doc.Compacted();
            d.fileBytes = bytes.size();
            jobs.push_back(MakeJob(DocumentPath(key), SaveWriter::Op::Replace, bytes, false));
            jobs.back().pieces = {{d.doc.HandOver(true), 0}};
            jobs.push_back(MakeJob(BackedUpFile::BackupPath(DocumentPath(key)), SaveWriter::Op::Replace,
                                   std::move(bytes), false));
            d.rewrite = false;
            d.records.clear();
            continue;
        }
        if (d.records.empty()) continue;
        d.fileBytes += d.records.size();
        jobs.push_back(MakeJob(DocumentPath(key), SaveWriter::Op::Append, std::move(d.records), true));
        jobs.back().pieces = {{d.doc.HandOver(false), 0}};
        d.records.clear();
        if (Outgrown(d.fileBytes, d.doc.Bytes())) {
            // The journal it replaces becomes its copy: a whole version of the same state.
            SaveWriter::Job compact = MakeJob(DocumentPath(key), SaveWriter::Op::Compact, {}, true);
            compact.compact = PrefsDocument::Compact;
            compact.pieces = {{d.doc.HandOver(true), 0}};
            jobs.push_back(std::move(compact));
            d.fileBytes = d.doc.Bytes();
        }
    }
    if (g.dirty && (!g.failing || now >= g.retryAt)) {
        SaveWriter::Job index = MakeJob(FilePath(), SaveWriter::Op::Replace, Serialize(), true);
        index.last = true;  // after the journals it may have handed keys over to
        jobs.push_back(std::move(index));
        g.dirty = false;
    }
    SaveWriter::Submit(std::move(jobs));
}

Event<const std::string&, const std::string&>& WriteFailed() {
    static Event<const std::string&, const std::string&> e;
    return e;
}

namespace {
int g_failures = 0;  // failed writes of ours, counted so Flush can tell

void WarnOnce(const SaveWriter::Failure& f) {
    if (g.failingPaths.insert(f.path).second) Log::Warning("Could not save preferences: " + f.error);
}

void OnWriteFailed(const SaveWriter::Failure& f) {
    if (g.folder.empty()) return;
    if (f.path == FilePath()) {
        WarnOnce(f);
        g.failing = true;
        g.dirty = true;
        g.retryAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    } else {
        bool ours = false;
        for (auto& [key, d] : g.docs)
            if (DocumentPath(key) == f.path) {
                d.rewrite = true;
                d.doc.DropTickets();
                d.retryAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                ours = true;
            }
        if (!ours) return;
        WarnOnce(f);
    }
    ++g_failures;
    WriteFailed().Invoke(f.path, f.error);
}

void OnWritten(const std::string& path) {
    g.failingPaths.erase(path);
}

// Entries the writer has put in a journal are held as places in it from now on.
void OnPlaced(const SaveWriter::Placement& p) {
    if (g.folder.empty()) return;
    for (auto& [key, d] : g.docs) {
        if (DocumentPath(key) != p.path) continue;
        std::vector<uint64_t> tickets;
        std::vector<size_t> at;
        for (const SaveWriter::Piece& piece : p.pieces)
            tickets.push_back(piece.ticket), at.push_back(piece.at);
        d.doc.Landed(tickets, at, p.base, p.file, p.whole ? p.journal.get() : nullptr);
    }
}

void Listen() {
    static Connection c = SaveWriter::Failed().Subscribe(OnWriteFailed);
    static Connection w = SaveWriter::Written().Subscribe(OnWritten);
    static Connection placed = SaveWriter::Placed().Subscribe(OnPlaced);
}
}  // namespace

void DeliverWriteResults() {
    Listen();
    SaveWriter::DeliverFailures();
}

bool Flush() {
    TakeDocuments();
    // An explicit flush tries at once, even right after a failure.
    g.retryAt = {};
    for (auto& [key, d] : g.docs) d.retryAt = {};
    Listen();
    Commit();
    SaveWriter::WaitIdle();
    const int before = g_failures;
    SaveWriter::DeliverFailures();
    if (g_failures == before && !g.dirty) g.failing = false;
    return g_failures == before;
}
}  // namespace Prefs
