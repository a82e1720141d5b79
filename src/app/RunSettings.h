// The run settings of the command line (--set NAME=VALUE): which names exist, and what the app
// sets up from them before anything runs (the shifted wall clock, the connectivity probe).
#pragma once
#include <string>
#include <vector>

// Stores the assignments; false with a message for a malformed one or an unknown name.
bool StoreRunSettings(const std::vector<std::string>& assignments, std::string& error);
// A headless or scripted run is offline unless a setting (net.online, net.probe) or
// BRIXORA_ONLINE says otherwise. False with a message for a value that cannot be used.
bool ApplyRunSettings(bool offlineByDefault, std::string& error);
// Why `value` cannot be used for the setting `name` (unknown, or out of its range), or empty.
std::string CheckRunSetting(const std::string& name, const std::string& value);
// Settings read from a file that cannot be used are dropped, with a warning: the defaults hold.
void DropBadFileSettings(const std::string& file);
// The names and what they do, for --help.
const char* RunSettingsHelp();
