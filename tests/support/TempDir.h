// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brixora-test-XXXXXX").string();
        // `mkdtemp` creates the folder and writes its unique name over the X's, so it needs a
        // writable buffer.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The `error_code` form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path / name, std::ios::binary) << text;
        return File(name);
    }
};
