/*
 * Sends messages through Write, which hands them to the innermost capture first and then prints
 * them to stderr unless quiet is set.
 */
#include "engine/Log.h"

#include <cstdio>

namespace Log {
namespace {
Capture* g_capture = nullptr;
bool g_quiet = false;
}  // namespace

// Captures nest like a stack: an inner one takes the lines away from the outer until it dies, so
// destroy them in reverse order of creation.
Capture::Capture() : previous_(g_capture) {
    g_capture = this;
}
Capture::~Capture() {
    g_capture = previous_;
}
bool Capture::Contains(LogLevel level, const std::string& text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

void Write(LogLevel level, const std::string& text) {
    if (g_capture) g_capture->lines_.push_back({level, text});
    if (g_quiet) return;
    const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
}
void Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Error(const std::string& text) {
    Write(LogLevel::Error, text);
}
void SetQuiet(bool quiet) {
    g_quiet = quiet;
}
}  // namespace Log
