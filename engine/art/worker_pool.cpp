#include "engine/art/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

namespace {
thread_local bool t_inTask = false;
}

struct WorkerPool::State {
    std::mutex jobLock;  // one job at a time
    std::mutex m;
    std::condition_variable wake, finished;
    std::vector<std::thread> threads;
    const std::function<void(int)>* task = nullptr;
    int count = 0;
    unsigned helpers = 0;    // workers asked to take part in the current job
    unsigned joined = 0;     // of them, how many picked it up
    uint64_t job = 0;
    std::atomic<int> next{0};
    int done = 0;
    bool quit = false;

    // Takes tasks until none is left; returns how many this thread ran.
    int Drain() {
        int ran = 0;
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*task)(i);
            ++ran;
        }
        return ran;
    }
};

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    return pool;
}

WorkerPool::WorkerPool(unsigned threads) : state_(new State), size_(std::max(1u, threads)) {
    for (unsigned t = 0; t + 1 < size_; ++t) {
        state_->threads.emplace_back([s = state_, t] {
            uint64_t seen = 0;
            std::unique_lock lk(s->m);
            for (;;) {
                s->wake.wait(lk, [&] { return s->quit || (s->job != seen && t < s->helpers); });
                if (s->quit) return;
                seen = s->job;
                ++s->joined;
                lk.unlock();
                t_inTask = true;
                const int ran = s->Drain();
                t_inTask = false;
                lk.lock();
                s->done += ran;
                --s->joined;
                s->finished.notify_all();
            }
        });
        ++started_;
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lk(state_->m);
        state_->quit = true;
    }
    state_->wake.notify_all();
    for (auto& th : state_->threads) th.join();
    delete state_;
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    const unsigned use = std::min(maxThreads(), unsigned(count));
    std::unique_lock job(state_->jobLock, std::defer_lock);
    if (use <= 1 || t_inTask || !job.try_lock()) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    State& s = *state_;
    {
        std::lock_guard lk(s.m);
        s.task = &task;
        s.count = count;
        s.next = 0;
        s.done = 0;
        s.helpers = use - 1;
        ++s.job;
    }
    s.wake.notify_all();
    t_inTask = true;
    const int ran = s.Drain();
    t_inTask = false;
    std::unique_lock lk(s.m);
    s.done += ran;
    // Every task finished and no worker still inside this job (a late one may yet pick it up and find nothing).
    s.finished.wait(lk, [&] { return s.done == s.count && s.joined == 0; });
    s.helpers = 0;
    s.task = nullptr;
}

}  // namespace eng
