#include "engine/Prefs.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

std::string FilePath() {
    return g.folder + "/" + kFileName;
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
    if (!text) {
        std::error_code ec;
        if (std::filesystem::exists(FilePath(), ec))
            Log::Warning("prefs.json cannot be read; starting with empty preferences");
        return;
    }
    auto root = ParseJson(*text);
    if (!root || !root->is_object()) {
        // The bad file stays until the next successful flush replaces it.
        Log::Warning("prefs.json is not a valid preferences file; starting with empty preferences");
        return;
    }
    ReadValues(*root);
}

int GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
float GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
std::string GetString(const std::string& key, const std::string& defaultValue) {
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
    Set(key, value);
}

bool HasKey(const std::string& key) {
    return g.values.count(key) > 0;
}

void DeleteKey(const std::string& key) {
    if (g.values.erase(key) > 0) g.dirty = true;
}

void DeleteAll() {
    g.values.clear();
    g.dirty = true;
}

bool IsDirty() {
    return g.dirty;
}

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
