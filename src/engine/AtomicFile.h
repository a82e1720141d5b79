// Durable whole-file writes: a temporary file beside the target, fsync, rename over it,
// fsync of the folder. A crash at any point leaves either the old or the new content.
#pragma once
#include <optional>
#include <string>

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
std::optional<std::string> ReadWholeFile(const std::string& path);
