// Reads and writes the progress file: scrambled indented JSON, read back after every save,
// a backup copy of the last good file, and a rollback to it when the main file is unreadable.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

class PlayerProgress;

class SaveFileDaveHandler {
  public:
    SaveFileDaveHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption);

    // Never returns null: every failure falls back to a new record (logged).
    std::unique_ptr<PlayerProgress> Load(bool allowRestoreFromBackup = true) const;
    // Takes the record now and writes it on the writer thread; never throws; a failed save
    // leaves the previous files in place.
    void Save(const PlayerProgress& data) const;
    // Blocks until every save handed over is on disk (or failed).
    static void WaitForWrites();
    // XOR of every UTF-16 code unit with the code word; applying it twice gives the text back.
    static std::string EncryptDecrypt(const std::string& data);
    bool AttemptRollback(const std::string& fullPath) const;

    std::string FullPath() const;
    std::string BackupPath() const { return FullPath() + backupExtension; }
    // File bytes to a record; null with a reason when they are not a progress file.
    static std::unique_ptr<PlayerProgress> Decode(const std::string& bytes, bool scrambled,
                                                  std::string* error);
    // A record to file bytes.
    static std::string Encode(const PlayerProgress& data, bool scrambled);

    static constexpr const char* encryptionCodeWord = "kV7#pQ2m!Lx9@wR4zT8&nB5s";
    static constexpr const char* backupExtension = ".bak";
    // The record is two numbers; a file far bigger than that is not a progress file.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;
    bool debug = false;

  private:
    static bool SaveSteps(const std::string& fullPath, const std::string& backupPath,
                          const std::string& bytes, bool scrambled, std::string* error, int* errorCode);
    std::unique_ptr<PlayerProgress> ReadRecord(const std::string& path, std::string* error) const;
    std::unique_ptr<PlayerProgress> Restore(const std::string& fullPath) const;
    std::unique_ptr<PlayerProgress> CheckCounts(std::unique_ptr<PlayerProgress> record,
                                                bool allowRestoreFromBackup) const;
    bool MoveAside(const std::string& path) const;
    void Trace(const std::string& text) const;

    std::string dataDirPath;
    std::string dataFileName;
    bool useEncryption;
    // Unreadable files that could not be moved aside are never written over.
    mutable bool savesHeld_ = false;
};
