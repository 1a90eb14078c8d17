#pragma once
// Atomic file writes (WriteFileAtomic) on one worker thread, so that a frame never waits for the disk: a synced
// write takes milliseconds on an idle disk and hundreds of them on a busy one. Writes of one path land in the
// order given; one still waiting when a newer one of the same path comes is dropped, since only the newest bytes
// matter. Flush waits for every write given so far, and the writer lands them all before it goes. WriteNow
// writes on the caller's thread, for pause and quit, which must not return before the file is on disk.
// A forked child has no worker (threads do not survive fork): there every write is made at once.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/io/result.h"

namespace eng::io {

class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::string path, std::string data);
    // Writes on the calling thread, once a write of the same path in progress has landed; a write of it still
    // waiting is dropped (these bytes are newer), and so is an outcome of it not taken yet.
    Status WriteNow(const std::string& path, std::string_view data);
    // Returns once every write given before the call has landed or failed.
    void Flush();
    // The outcome of the newest write of `path` that landed since the last call (none: nothing new).
    std::optional<Status> TakeResult(const std::string& path);
    // Writes given and not landed yet.
    int Pending() const;

private:
    struct Job {
        std::string path, data;
    };
    void Run();
    bool Forked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_, landed_;
    std::deque<Job> queue_;
    std::map<std::string, Status> results_;
    std::string writingPath_;  // empty: none
    int writing_ = 0;
    bool stop_ = false;
    int pid_;
    std::unique_ptr<std::thread> worker_;
};

// The process's writer (saves and preferences).
BackgroundWriter& Writer();

}  // namespace eng::io
