// Log, LogWarning and LogError to stderr; tests can capture the lines.
#pragma once
#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
// Quiet stops printing (lines are still captured); used by tests and headless runs.
void SetQuiet(bool quiet);

struct Line {
    LogLevel level;
    std::string text;
};
// Captures every line written while alive.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(LogLevel level, const std::string& text) const;

  private:
    std::vector<Line> lines_;
    Capture* previous_;
    friend void Write(LogLevel, const std::string&);
};
void Write(LogLevel level, const std::string& text);
}  // namespace Log
