/*
 * Keeps the run settings in one in-memory map from name to text. Parse only splits and checks an
 * assignment; nothing is stored until Set is called. GetString and GetNumber both go through Get,
 * and numbers are converted from the text again at each call.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/Log.h"

namespace Settings {
namespace {
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}

bool ValidName(const std::string& name) {
    // The unsigned char matters: isalnum is undefined for the negative values a plain char can
    // hold.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}
}  // namespace

bool Parse(const std::string& assignment, std::string& name, std::string& value, std::string& error) {
    // Splits at the first '=', so a=b=c gives the name a and the value b=c. Both outputs are
    // overwritten even when the name is then refused.
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos) {
        error = "--set needs NAME=VALUE, got '" + assignment + "'";
        return false;
    }
    name = assignment.substr(0, eq);
    value = assignment.substr(eq + 1);
    if (!ValidName(name)) {
        error = "--set: '" + name + "' is not a setting name";
        return false;
    }
    return true;
}

void Set(const std::string& name, const std::string& value) {
    Values()[name] = value;
}

bool Has(const std::string& name) {
    return Values().count(name) > 0;
}

std::optional<std::string> Get(const std::string& name) {
    auto it = Values().find(name);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

std::string GetString(const std::string& name, const std::string& defaultValue) {
    return Get(name).value_or(defaultValue);
}

double GetNumber(const std::string& name, double defaultValue) {
    auto text = Get(name);
    if (!text) return defaultValue;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    // strtod must use up the whole text: 1.5x stops at the x and is refused, as are inf, nan and
    // 1e999, which overflows to infinity. Empty text needs its own test, since end then points at
    // the terminator.
    if (text->empty() || !end || *end || !std::isfinite(v)) {
        Log::Warning("Setting " + name + " is not a number: '" + *text + "'");
        return defaultValue;
    }
    return v;
}

void Erase(const std::string& name) {
    Values().erase(name);
}

void Clear() {
    Values().clear();
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& [name, value] : Values()) names.push_back(name);
    return names;
}
}  // namespace Settings
