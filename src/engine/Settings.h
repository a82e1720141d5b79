// Run settings: named values given on the command line (--set NAME=VALUE) that select how the
// desktop stand-ins behave (ad fill and delays, connectivity, a shifted wall clock for tests).
// Unlike preferences they are never stored.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Settings {
// "NAME=VALUE" with a name of letters, digits, '.', '_' or '-'; false with a reason otherwise.
bool Parse(const std::string& assignment, std::string& name, std::string& value, std::string& error);
void Set(const std::string& name, const std::string& value);
bool Has(const std::string& name);
std::optional<std::string> Get(const std::string& name);
std::string GetString(const std::string& name, const std::string& defaultValue);
// A value that is not a number gives the default, with a warning naming the setting.
double GetNumber(const std::string& name, double defaultValue);
void Erase(const std::string& name);
void Clear();
std::vector<std::string> Names();
}  // namespace Settings
