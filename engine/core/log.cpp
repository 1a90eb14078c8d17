/*
 * Sends each message to stderr and to registered callbacks, and lets an object collect messages
 * while it lives. The level helpers go through Write, which reads the sink list and the stderr
 * flag from one mutex-guarded state. LogCapture is itself a sink: it registers in its constructor,
 * unregisters in its destructor and guards its entries with its own mutex.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    // Ordered by id, and ids only count up, so sinks run in the order they were added.
    std::map<int, log::Sink> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

namespace log {
void Write(LogLevel level, std::string_view message) {
    LogEntry e{level, std::string(message)};
    std::vector<Sink> sinks;
    bool toStderr;
    {
        // Copies the sinks and the flag, then drops the lock before calling anything. The mutex is
        // not recursive, so a sink that logs, or adds or removes sinks, would otherwise deadlock.
        std::lock_guard lock(State().mutex);
        for (auto& [id, s] : State().sinks) sinks.push_back(s);
        toStderr = State().stderrEnabled;
    }
    if (toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), e.message.c_str());
    for (auto& s : sinks) s(e);
}
void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }
int AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}
void RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}
void SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}
}  // namespace log

LogCapture::LogCapture() {
    // The callback holds this object's address, so the registration must end with the object.
    id_ = log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}
LogCapture::~LogCapture() { log::RemoveSink(id_); }
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}
std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> r;
    for (auto& e : entries_)
        if (e.level == LogLevel::Error) r.push_back(e.message);
    return r;
}
std::vector<std::string> LogCapture::Warnings() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> r;
    for (auto& e : entries_)
        if (e.level == LogLevel::Warning) r.push_back(e.message);
    return r;
}
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}
}  // namespace eng
