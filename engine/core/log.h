#pragma once
// Engine log: plain messages to sinks. stderr by default; tests add a capture sink
// to assert that no error was logged.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace log {

using Sink = std::function<void(const LogEntry&)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// The stderr sink can be silenced (tests keep output quiet).
void SetStderrEnabled(bool enabled);

}  // namespace log

// Captures every entry while alive; `Errors()` lists the error messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int id_;
};

}  // namespace eng
