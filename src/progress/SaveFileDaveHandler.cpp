#include "progress/SaveFileDaveHandler.h"

#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SaveStatus.h"
#include "engine/SaveWriter.h"
#include "progress/PlayerProgress.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kCodeWordLength = 24;
static_assert(std::char_traits<char>::length(SaveFileDaveHandler::encryptionCodeWord) == kCodeWordLength);

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Invalid UTF-8 becomes U+FFFD, one per bad byte, as a text reader would show it.
std::u16string Utf8ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = s[i + k];
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += size_t(len);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A lone surrogate cannot be written as UTF-8 and becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        bool high = u >= 0xD800 && u <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
        }
    }
    return out;
}
}  // namespace

SaveFileDaveHandler::SaveFileDaveHandler(std::string dataDirPath, std::string dataFileName,
                                         bool useEncryption)
    : dataDirPath(std::move(dataDirPath)),
      dataFileName(std::move(dataFileName)),
      useEncryption(useEncryption) {}

std::string SaveFileDaveHandler::FullPath() const {
    return (fs::path(dataDirPath) / dataFileName).string();
}

std::string SaveFileDaveHandler::EncryptDecrypt(const std::string& data) {
    const char* word = encryptionCodeWord;
    // ASCII text has one code unit per byte, so the bytes can be scrambled in place.
    if (IsAscii(data)) {
        std::string out = data;
        for (size_t i = 0; i < out.size(); ++i) out[i] = char(out[i] ^ word[i % kCodeWordLength]);
        return out;
    }
    std::u16string units = Utf8ToUtf16(data);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(units[i] ^ char16_t(word[i % kCodeWordLength]));
    return Utf16ToUtf8(units);
}

std::unique_ptr<PlayerProgress> SaveFileDaveHandler::Decode(const std::string& bytes, bool scrambled,
                                                            std::string* error) {
    try {
        Json j = ParseJsonOrThrow(scrambled ? EncryptDecrypt(bytes) : bytes);
        auto record = std::make_unique<PlayerProgress>();
        if (!record->ReadJson(j, error)) return nullptr;
        record->MarkLoadedFromFile();
        return record;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::string SaveFileDaveHandler::Encode(const PlayerProgress& data, bool scrambled) {
    std::string text = data.ToJson().dump(4);
    return scrambled ? EncryptDecrypt(text) : text;
}

std::unique_ptr<PlayerProgress> SaveFileDaveHandler::Load(bool allowRestoreFromBackup) const {
    // A save still on its way is read back as it will be.
    WaitForWrites();
    const std::string fullPath = FullPath();
    std::error_code ec;
    if (!fs::exists(fullPath, ec)) {
        Log::Warning("Data file does not exist!!!\n");
        // A lost main file with a good backup is restored rather than replaced by a fresh record,
        // which the next save would also copy over the backup.
        if (allowRestoreFromBackup && fs::exists(BackupPath(), ec)) return Restore(fullPath);
        return std::make_unique<PlayerProgress>();
    }
    std::string error;
    if (auto record = ReadRecord(fullPath, &error))
        return CheckCounts(std::move(record), allowRestoreFromBackup);
    if (!allowRestoreFromBackup) {
        Log::Error("Error occured when trying to load file at path: " + fullPath +
                   " and backup did not work.\n" + error);
        return std::make_unique<PlayerProgress>();
    }
    Log::Warning("Failed to load data file. Attempting to roll back.\n" + error);
    return Restore(fullPath);
}

std::unique_ptr<PlayerProgress> SaveFileDaveHandler::ReadRecord(const std::string& path,
                                                                std::string* error) const {
    auto bytes = ReadWholeFile(path, error, kMaxFileBytes);
    return bytes ? Decode(*bytes, useEncryption, error) : nullptr;
}

// A count out of its range (a balance below 0) is not what the game wrote: the backup's, when it
// holds sound ones, is the player's.
std::unique_ptr<PlayerProgress> SaveFileDaveHandler::CheckCounts(std::unique_ptr<PlayerProgress> record,
                                                                 bool allowRestoreFromBackup) const {
    if (!record->CountsClamped()) return record;
    if (allowRestoreFromBackup) {
        auto backup = ReadRecord(BackupPath(), nullptr);
        if (backup && !backup->CountsClamped()) {
            Log::Warning("The progress file holds a count out of its range; its backup is used");
            AttemptRollback(FullPath());
            return backup;
        }
    }
    Log::Warning("The progress file holds a count out of its range; it is kept within 0 and 2147483647");
    return record;
}

std::unique_ptr<PlayerProgress> SaveFileDaveHandler::Restore(const std::string& fullPath) const {
    std::string error;
    auto backup = ReadRecord(BackupPath(), &error);
    std::error_code ec;
    // Both are there and neither can be read: they are kept aside for a recovery by hand rather
    // than copied over each other and then written over by the fresh record the game starts with.
    if (!backup && fs::exists(fs::symlink_status(fullPath, ec)) &&
        fs::exists(fs::symlink_status(BackupPath(), ec))) {
        Log::Error("Error occured when trying to load file at path: " + fullPath +
                   " and backup did not work.\n" + error);
        const bool moved = MoveAside(fullPath) && MoveAside(BackupPath());
        if (!moved) savesHeld_ = true;
        SaveStatus::Notify(moved
                               ? "Progress could not be read: a new record is started, and the old files are "
                                 "kept as data.dat.unreadable"
                               : "Progress could not be read: nothing is saved, so the old files stay");
        return std::make_unique<PlayerProgress>();
    }
    if (AttemptRollback(fullPath)) return Load(false);
    // The copy could not be made (a folder in the main file's place, say), yet the backup's
    // values are still the player's: they are used, and the backup is left as it is.
    if (backup) return backup;
    return std::make_unique<PlayerProgress>();
}

bool SaveFileDaveHandler::MoveAside(const std::string& path) const {
    std::error_code ec;
    std::string target = path + ".unreadable";
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)) && n < 100; ++n)
        target = path + ".unreadable." + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) Log::Error("Cannot move " + path + " aside: " + ec.message());
    return !ec;
}

bool SaveFileDaveHandler::AttemptRollback(const std::string& fullPath) const {
    const std::string backupPath = fullPath + backupExtension;
    std::string error;
    std::error_code ec;
    std::optional<std::string> bytes;
    if (!fs::exists(backupPath, ec))
        error = "Tried to roll back, but no backup file exists to roll back to.";
    else
        bytes = ReadWholeFile(backupPath, &error, kMaxFileBytes);
    if (bytes && WriteFileAtomic(fullPath, *bytes, &error)) {
        Log::Warning("Had to roll back to backup file at: " + backupPath);
        return true;
    }
    Log::Error("Error occured when trying to roll back to backup file at: " + backupPath + "\n" + error);
    return false;
}

// The record is encoded now, on the main thread; writing, reading back and refreshing the backup
// happen on the writer thread, and a failure comes back to the main thread (logged with debug on).
void SaveFileDaveHandler::Save(const PlayerProgress& data) const {
    if (savesHeld_) return;
    static Connection listening = SaveWriter::Failed().Subscribe([](const SaveWriter::Failure& f) {
        if (f.path.size() >= std::char_traits<char>::length(PlayerProgress::fileDataName) &&
            fs::path(f.path).filename() == PlayerProgress::fileDataName && PlayerProgress::debug)
            Log::Error("Error occured when trying to save data to file: " + f.path + "\n" + f.error);
    });
    SaveWriter::Job job;
    job.path = FullPath();
    job.op = SaveWriter::Op::Run;
    job.run = [path = FullPath(), backup = BackupPath(), bytes = Encode(data, useEncryption),
               scrambled = useEncryption](std::string* error, int* errorCode) {
        try {
            return SaveSteps(path, backup, bytes, scrambled, error, errorCode);
        } catch (const std::exception& e) {
            *error = e.what();
            return false;
        }
    };
    SaveWriter::Submit({std::move(job)});
}

void SaveFileDaveHandler::WaitForWrites() {
    SaveWriter::WaitIdle();
    SaveWriter::DeliverFailures();
}

// Each file is replaced whole through a temporary file, so a crash at any byte leaves the
// previous data.dat (or the previous backup) readable. A file that does not read back is replaced
// by the backup, which stays the last good file.
bool SaveFileDaveHandler::SaveSteps(const std::string& fullPath, const std::string& backupPath,
                                    const std::string& bytes, bool scrambled, std::string* error,
                                    int* errorCode) {
    std::error_code ec;
    fs::path folder = fs::path(fullPath).parent_path();
    if (!folder.empty() && !fs::exists(folder, ec) && !fs::create_directories(folder, ec)) {
        *error = "cannot create " + folder.string() + ": " + ec.message();
        *errorCode = ec.value();
        return false;
    }
    if (!WriteFileAtomic(fullPath, bytes, error, errorCode)) return false;
    auto written = ReadWholeFile(fullPath);
    std::string why;
    if (!written || !Decode(*written, scrambled, &why)) {
        auto good = ReadWholeFile(backupPath);
        if (good) WriteFileAtomic(fullPath, *good, nullptr);
        *error = "cannot read back " + fullPath + (why.empty() ? "" : ": " + why);
        return false;
    }
    return WriteFileAtomic(backupPath, *written, error, errorCode);
}

void SaveFileDaveHandler::Trace(const std::string& text) const {
    if (debug) Log::Info("SaveFileDaveHandler: " + text);
}
