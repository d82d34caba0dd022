#include "cli/Parallel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ovrel::cli {

unsigned JobsOption(const CommandLine& cl) {
    if (!cl.Has("jobs")) return std::max(1u, std::thread::hardware_concurrency());
    const long long n = CommandLine::ToInteger("jobs", cl.Value("jobs"));
    if (n < 1 || n > kMaxJobs)
        throw UsageError("bad value for '--jobs': " + cl.Value("jobs") + " is outside 1..." +
                         std::to_string(kMaxJobs));
    return static_cast<unsigned>(n);
}

WorkerPool::WorkerPool(unsigned threads) {
    threads_.reserve(std::max(1u, threads));
    for (unsigned w = 0; w < std::max(1u, threads); ++w) threads_.emplace_back([this, w] { Serve(w); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Job::RunBlocks(unsigned worker) {
    for (;;) {
        const std::size_t begin = next_.fetch_add(block_, std::memory_order_relaxed);
        if (begin >= count_) return;
        const std::size_t end = std::min(count_, begin + block_);
        for (std::size_t i = begin; i < end && !failed_.load(std::memory_order_relaxed); ++i) {
            try {
                work_(i, worker);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!failure_) failure_ = std::current_exception();
                failed_ = true;
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ += end - begin;
        if (finished_ == count_) done_.notify_all();
    }
}

void WorkerPool::Serve(unsigned worker) {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, every job done
            job = jobs_.front();
        }
        job->RunBlocks(worker);
        // No block of the job is left to take: the next job is the oldest one.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!jobs_.empty() && jobs_.front() == job) jobs_.pop_front();
    }
}

std::shared_ptr<WorkerPool::Job> WorkerPool::Start(std::size_t count, Work work, std::size_t block) {
    auto job = std::make_shared<Job>(count, std::move(work), block);
    if (count == 0) return job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(job);
    }
    wake_.notify_all();
    return job;
}

void WorkerPool::Wait(Job& job) {
    std::unique_lock<std::mutex> lock(job.mutex_);
    job.done_.wait(lock, [&] { return job.finished_ == job.count_; });
    if (job.failure_) std::rethrow_exception(job.failure_);
}

void WorkerPool::Run(std::size_t count, Work work, std::size_t block) {
    const auto job = Start(count, std::move(work), block);
    Wait(*job);
}

namespace {

// The pools not lent out, by their number of threads. Pools are never ended: a worker may
// still be leaving its last job when the process ends.
std::mutex g_pools_mutex;
std::vector<std::pair<unsigned, WorkerPool*>> g_free_pools;
pid_t g_pools_process = 0;  // the process whose threads the pools hold

}  // namespace

WorkerPool::Lease WorkerPool::Shared(unsigned threads) {
    {
        std::lock_guard<std::mutex> lock(g_pools_mutex);
        // A child of fork() has none of its parent's threads: the pools it inherited are
        // forgotten (never ended, as their threads are not there to join).
        if (g_pools_process != ::getpid()) {
            g_free_pools.clear();
            g_pools_process = ::getpid();
        }
        for (auto at = g_free_pools.begin(); at != g_free_pools.end(); ++at)
            if (at->first == threads) {
                WorkerPool* pool = at->second;
                g_free_pools.erase(at);
                return Lease(pool);
            }
    }
    return Lease(new WorkerPool(threads));
}

WorkerPool::Lease::~Lease() {
    if (!pool_) return;
    std::lock_guard<std::mutex> lock(g_pools_mutex);
    if (g_pools_process != ::getpid()) return;  // a pool of the parent of this process
    g_free_pools.emplace_back(pool_->Size(), pool_);
}

void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
    const std::size_t threads = std::min<std::size_t>(jobs, count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    // Blocks small enough that every worker gets several, large enough to take few turns.
    const std::size_t block = std::clamp<std::size_t>(count / (std::size_t{8} * jobs), 1, 64);
    WorkerPool::Shared(jobs)->Run(count, [&](std::size_t i, unsigned) { work(i); }, block);
}

void RunBatchPipeline(WorkerPool& pool, const std::function<bool(RawBatchLine&)>& next,
                      const std::function<void(BatchItem&, unsigned worker)>& work,
                      const std::function<void(const BatchItem&)>& emit) {
    // A chunk's lines as this thread gives them: their texts one after the other in one
    // buffer, their numbers and ends beside it (few cache lines to write and hand over); the
    // workers copy each into its item.
    struct Chunk {
        std::vector<BatchItem> items;
        std::size_t size = 0;
        std::string text;
        std::vector<long> numbers;
        std::vector<std::size_t> ends;
        std::vector<std::pair<std::size_t, std::string>> refused;  // a line's index, its error
        std::shared_ptr<WorkerPool::Job> job;

        void Clear() {
            size = 0;
            text.clear();
            numbers.clear();
            ends.clear();
            refused.clear();
        }
        void Add(const RawBatchLine& line) {
            text += line.Text;
            numbers.push_back(line.Number);
            ends.push_back(text.size());
            if (!line.Error.empty()) refused.emplace_back(size, line.Error);
            ++size;
        }
        void Fill(std::size_t i) {
            RawBatchLine& line = items[i].line;
            line.Number = numbers[i];
            const std::size_t begin = i == 0 ? 0 : ends[i - 1];
            line.Text.assign(text, begin, ends[i] - begin);
            line.Error.clear();
            for (const auto& [index, error] : refused)
                if (index == i) line.Error = error;
        }
    };
    RawBatchLine scratch;  // the line being read
    // This thread reads and starts the chunks; the writer takes them in their order as they
    // are done. Chunks are reused, so that rows and lines keep the room they had.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<Chunk>> flight, spare;
    bool reading = true;
    std::exception_ptr read_failure, write_failure;
    std::thread writer([&] {
        for (;;) {
            std::unique_ptr<Chunk> c;
            bool failed;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return !flight.empty() || !reading; });
                if (flight.empty()) return;
                c = std::move(flight.front());
                flight.pop_front();
                failed = write_failure != nullptr;
            }
            std::exception_ptr failure;
            try {
                WorkerPool::Wait(*c->job);
                // After a failing write, the chunks started only finish.
                if (!failed)
                    for (std::size_t i = 0; i < c->size; ++i) emit(c->items[i]);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex);
            if (failure && !write_failure) write_failure = failure;
            spare.push_back(std::move(c));
            changed.notify_all();
        }
    });
    bool more = true;
    while (more) {
        std::unique_ptr<Chunk> c;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] {
                return flight.size() < kBatchChunksInFlight || write_failure != nullptr;
            });
            if (write_failure) break;
            if (!spare.empty()) {
                c = std::move(spare.front());
                spare.pop_front();
            }
        }
        if (!c) {
            c = std::make_unique<Chunk>();
            c->items.resize(kBatchChunk);
        }
        c->Clear();
        try {
            while (c->size < kBatchChunk && (more = next(scratch))) c->Add(scratch);
        } catch (...) {
            // The chunks before it are written; the lines read of this one are not.
            read_failure = std::current_exception();
            break;
        }
        if (c->size == 0) break;
        Chunk* chunk = c.get();
        c->job = pool.Start(c->size, [chunk, &work](std::size_t i, unsigned worker) {
            chunk->Fill(i);
            work(chunk->items[i], worker);
        });
        std::lock_guard<std::mutex> lock(mutex);
        flight.push_back(std::move(c));
        changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        reading = false;
        changed.notify_all();
    }
    writer.join();
    if (write_failure) std::rethrow_exception(write_failure);
    if (read_failure) std::rethrow_exception(read_failure);
}

std::unique_ptr<CsvBatchReader> OpenBatch(const std::string& source) {
    if (source == "-") return std::make_unique<CsvBatchReader>(std::cin);
    return CsvBatchReader::OpenFile(source);
}

void WriteMessages(std::string& messages) {
    if (messages.empty()) return;
    std::fwrite(messages.data(), 1, messages.size(), stderr);
    messages.clear();
}

void AppendCsvField(std::string& row, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += text;
        return;
    }
    row += '"';
    for (char ch : text) {
        if (ch == '"') row += '"';
        row += ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    row += '"';
}

}  // namespace ovrel::cli
