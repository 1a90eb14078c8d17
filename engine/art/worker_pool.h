#pragma once
// A fixed set of worker threads, started once, that share out independent tasks of one job at a time.
// Art is drawn on it so large draws do not start and join threads of their own each time.
#include <cstdint>
#include <functional>

namespace eng {

class WorkerPool {
public:
    // The process's pool: up to 8 threads in all (the caller of Run is one of them).
    static WorkerPool& Shared();

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs task(0) .. task(count - 1), spread over the workers and the calling thread, and returns when all
    // have finished. A call from inside a task, or while another thread's job runs, runs its tasks in
    // order on the calling thread.
    void Run(int count, const std::function<void(int)>& task);

    // Threads that take part in a job, the caller included.
    unsigned size() const { return size_; }
    // Threads started since the pool was made (stays at size() - 1).
    uint64_t threadsStarted() const { return started_; }

    // Caps the threads a job uses (1: the calling thread alone; 0: the pool's size). Tests compare paths.
    void SetMaxThreads(unsigned n) { maxThreads_ = n; }
    unsigned maxThreads() const { return maxThreads_ == 0 || maxThreads_ > size_ ? size_ : maxThreads_; }

private:
    struct State;
    State* state_;
    unsigned size_;
    uint64_t started_ = 0;
    unsigned maxThreads_ = 0;
};

}  // namespace eng
