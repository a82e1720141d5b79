// The persistent data folder: --data-dir, else the platform's per-user folder
// (on the desktop ~/.local/share/Brixora/Brixora; an empty XDG_DATA_HOME counts as unset).
#pragma once
#include <string>

namespace DataFolder {
// Chooses and creates the folder; false with a reason when it cannot be created or written (a
// full disk is no reason: the folder is usable, and failed saves are told to the player).
bool Init(const std::string& explicitDir, std::string* error);
const std::string& Path();
// Path of a file inside the folder.
std::string File(const std::string& name);
}  // namespace DataFolder
