/*
 * Hands file writes to a worker thread and keeps the outcome of each path until it is asked for.
 * Write fills the queue, Run takes jobs from the front, and two condition variables carry the
 * signals: wake_ tells the worker of work, landed_ tells waiting callers of progress. mutex_
 * guards the queue, the results and the note of what is being written, but is not held by the
 * worker during disk work.
 */
#include "engine/io/background_writer.h"

#include <unistd.h>

#include <algorithm>

#include "engine/io/file.h"

namespace eng::io {

// worker_ is the last member declared, so the mutex, conditions and queue exist before the thread
// starts using them.
BackgroundWriter::BackgroundWriter() : pid_(::getpid()), worker_(std::make_unique<std::thread>([this] { Run(); })) {}

BackgroundWriter::~BackgroundWriter() {
    if (Forked()) {
        (void)worker_.release();  // the parent's thread: not ours to join
        return;
    }
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_->join();
}

bool BackgroundWriter::Forked() const { return ::getpid() != pid_; }

void BackgroundWriter::Write(std::string path, std::string data) {
    if (Forked()) {
        Status st = WriteNow(path, data);
        std::lock_guard lock(mutex_);
        results_.insert_or_assign(path, std::move(st));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // With A and B waiting, a new A keeps first place. A job already being written has left
        // the queue, so newer bytes for it queue up behind.
        auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        if (same != queue_.end())
            same->data = std::move(data);  // still waiting: the newer bytes take its place in the order
        else
            queue_.push_back({std::move(path), std::move(data)});
    }
    wake_.notify_one();
}

Status BackgroundWriter::WriteNow(const std::string& path, std::string_view data) {
    {
        std::unique_lock lock(mutex_);
        std::erase_if(queue_, [&](const Job& j) { return j.path == path; });
        // Otherwise the worker's older bytes could be renamed into place after these. A child
        // skips the wait, as its copy of writingPath_ would never be cleared.
        if (!Forked()) landed_.wait(lock, [&] { return writingPath_ != path; });
        results_.erase(path);
        // Dropping the last waiting job may be just what Flush waits for, and no worker job would
        // follow to signal it.
        if (queue_.empty() && writing_ == 0) landed_.notify_all();
    }
    return WriteFileAtomic(path, data);
}

void BackgroundWriter::Flush() {
    if (Forked()) return;
    std::unique_lock lock(mutex_);
    landed_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

std::optional<Status> BackgroundWriter::TakeResult(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = results_.find(path);
    if (it == results_.end()) return std::nullopt;
    Status st = std::move(it->second);
    results_.erase(it);
    return st;
}

int BackgroundWriter::Pending() const {
    if (Forked()) return 0;  // a child writes at once; what it inherited is the parent's to land
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + writing_;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything has landed
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++writing_;
        writingPath_ = job.path;
        lock.unlock();
        Status st = WriteFileAtomic(job.path, job.data);
        lock.lock();
        --writing_;
        writingPath_.clear();
        // Replaces an outcome of the same path that nobody took.
        results_.insert_or_assign(job.path, std::move(st));
        landed_.notify_all();  // Flush waits for all, WriteNow for this path
    }
}

BackgroundWriter& Writer() {
    static BackgroundWriter writer;
    return writer;
}

}  // namespace eng::io
