// What every fuzz target shares: a violated property stops the run loudly, inputs become files,
// and each target gets a scratch folder of its own that is removed at exit.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace FuzzSupport {
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A new folder under `base` (the temporary folder by default), removed when the program exits
// after `beforeRemove` has run.
inline const std::string& ScratchFolder(
    const std::filesystem::path& base = std::filesystem::temp_directory_path(),
    void (*beforeRemove)() = nullptr) {
    static std::string dir;
    static void (*hook)() = nullptr;
    std::string tmpl = (base / "brixora-fuzz-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    hook = beforeRemove;
    std::atexit([] {
        if (hook) hook();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    return dir;
}
}  // namespace FuzzSupport
