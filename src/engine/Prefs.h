// Key-value preferences persisted as prefs.json in the data folder: one JSON object, integers
// as JSON integers, floats always with a fraction or exponent, strings as strings.
// Written durably (temporary file, fsync, rename, fsync of the folder) by Flush.
// A key keeps the type it was last set with: reading it as another type gives the default.
#pragma once
#include <cstdint>
#include <string>

namespace Prefs {
// Reads prefs.json from `folder` (a missing file gives empty preferences; an unreadable or
// malformed one too, with a warning, and stays on disk until the next successful flush);
// later flushes write there. An empty folder keeps everything in memory only.
void Load(const std::string& folder);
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
// Writes now when anything changed since the last write; returns false when the write failed
// (logged; the values stay in memory and dirty).
bool Flush();
// The engine calls this at the end of every frame, when the app goes to the background and on quit.
inline bool FlushIfDirty() {
    return IsDirty() ? Flush() : true;
}
}  // namespace Prefs
