// Runs the brixora program for end-to-end tests and gives back its exit code and output.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

struct RunResult {
    int code = -1;
    std::string out;  // stdout and stderr together
};

// Runs a shell command line; its exit code (-1 when it did not exit) and its output.
inline RunResult RunCommand(const std::string& cmd) {
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A run that hangs is killed after five minutes and reports exit code 124.
inline RunResult RunBrixora(const std::string& args, const std::string& stdinText = "") {
    std::string cmd =
        std::string("SDL_AUDIODRIVER=dummy timeout -k 5 300 '") + BRIXORA_BIN + "' " + args + " 2>&1";
    const TempDir input;
    if (!stdinText.empty()) cmd += " < '" + input.Write("stdin.txt", stdinText) + "'";
    return RunCommand(cmd);
}
