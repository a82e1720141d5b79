#include "engine/Prefs.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <variant>

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"

// Each key keeps the type it was last set with; reading it as another type gives the
// caller's default, so an int never silently turns into a truncated float or back.
namespace Prefs {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    std::string folder;
    std::map<std::string, Value> values;
    bool dirty = false;
    bool failing = false;  // a failed write is logged once, not every frame
};
Store g;

const char* kFileName = "prefs.json";

std::string FilePath() { return g.folder + "/" + kFileName; }

std::string Quote(const std::string& s) {
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Shortest text that reads back as the same float, always marked as a float.
std::string FloatText(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, res.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string ValueText(const Value& v) {
    if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&v)) return FloatText(*f);
    return Quote(std::get<std::string>(v));
}

std::string Serialize() {
    if (g.values.empty()) return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : g.values) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + Quote(key) + ": " + ValueText(value);
    }
    return out + "\n}\n";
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

void Set(const std::string& key, Value value) {
    auto it = g.values.find(key);
    if (it != g.values.end() && it->second == value) return;
    g.values[key] = std::move(value);
    g.dirty = true;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    auto it = g.values.find(key);
    if (it == g.values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}
}  // namespace

void Load(const std::string& folder) {
    g = Store{};
    g.folder = folder;
    if (folder.empty()) return;
    // Only prefs.json itself is read: a temporary file left by a crashed write is not.
    auto text = ReadWholeFile(FilePath());
    if (!text) return;
    auto root = ParseJson(*text);
    if (!root || !root->is_object()) {
        // The bad file stays until the next successful flush replaces it.
        Log::Warning("prefs.json is not a valid preferences file; starting with empty preferences");
        return;
    }
    ReadValues(*root);
}

int GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void SetInt(const std::string& key, int value) { Set(key, value); }
void SetFloat(const std::string& key, float value) {
    // JSON has no infinity or NaN; keeping the old value beats writing a file we cannot read.
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: ignoring a non-finite value for \"" + key + "\"");
        return;
    }
    Set(key, value);
}
void SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool HasKey(const std::string& key) { return g.values.count(key) > 0; }

void DeleteKey(const std::string& key) {
    if (g.values.erase(key) > 0) g.dirty = true;
}

void DeleteAll() {
    g.values.clear();
    g.dirty = true;
}

bool IsDirty() { return g.dirty; }

bool Flush() {
    if (g.folder.empty()) {
        g.dirty = false;
        return true;
    }
    std::string error;
    if (!WriteFileAtomic(FilePath(), Serialize(), &error)) {
        if (!g.failing) Log::Warning("Could not save preferences: " + error);
        g.failing = true;
        return false;
    }
    g.failing = false;
    g.dirty = false;
    return true;
}
}  // namespace Prefs
