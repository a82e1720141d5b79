// Run settings kept in a file of the data folder ("settings.json": one JSON object of names to
// values), so a player or a test can point the services at their endpoints without flags.
#pragma once
#include <string>

namespace Settings {
constexpr const char* kFileName = "settings.json";
// Names already set (from the command line) keep their values. A missing file is no error;
// an unreadable or malformed one is logged and ignored. False when something was ignored.
bool LoadFile(const std::string& path);
}  // namespace Settings
