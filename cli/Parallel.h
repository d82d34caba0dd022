#pragma once
// Work spread over threads for the batch commands: a pool of worker threads that lives for the
// whole run, and the pipeline of a batch, in which this thread cuts the input into lines and
// writes the rows in input order while the workers compute the chunks that follow.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/CommandLine.h"
#include "io/CsvBatchReader.h"

namespace ovrel::cli {

inline constexpr OptionDef kJobsOption{"jobs", 1, "N",
                                       "cases computed at once (default: the number of cores)"};

// The most threads a batch takes.
inline constexpr unsigned kMaxJobs = 1024;

// --jobs N: a whole number of at least 1; the number of cores when not given.
unsigned JobsOption(const CommandLine& cl);

// Worker threads started once and given one job after another. A job runs work(i, worker)
// for every i below its count, spread over the workers in blocks; `worker` (below Size())
// names the thread, for state a thread keeps for itself. Jobs run in the order they were
// started; callers on several threads may share a pool.
class WorkerPool {
public:
    using Work = std::function<void(std::size_t i, unsigned worker)>;
    class Job;

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();  // waits for the jobs started, then ends the threads
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Size() const { return static_cast<unsigned>(threads_.size()); }
    // Starts a job and returns at once; `work` must outlive it (until Wait returns) and be safe
    // to run for different i at once. After work throws, the job's remaining i are skipped.
    std::shared_ptr<Job> Start(std::size_t count, Work work, std::size_t block = 16);
    // Waits until every i of the job is done or skipped; raises the first exception its work
    // threw.
    static void Wait(Job& job);
    // Start and Wait.
    void Run(std::size_t count, Work work, std::size_t block = 16);

    // A pool of `threads` workers kept for the rest of the process, lent to one caller at a
    // time (the batch commands and the Python module take theirs from here, so a run starts
    // no thread per chunk or per call; callers at the same time get pools of their own).
    class Lease;
    static Lease Shared(unsigned threads);

private:
    void Serve(unsigned worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

class WorkerPool::Lease {
public:
    Lease(Lease&& other) noexcept : pool_(std::exchange(other.pool_, nullptr)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease();  // gives the pool back
    WorkerPool& operator*() const { return *pool_; }
    WorkerPool* operator->() const { return pool_; }

private:
    friend class WorkerPool;
    explicit Lease(WorkerPool* pool) : pool_(pool) {}
    WorkerPool* pool_;
};

class WorkerPool::Job {
public:
    Job(std::size_t count, Work work, std::size_t block)
        : count_(count), block_(block < 1 ? 1 : block), work_(std::move(work)) {}

private:
    friend class WorkerPool;
    // Runs blocks of the job until none is left.
    void RunBlocks(unsigned worker);

    const std::size_t count_, block_;
    const Work work_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::size_t finished_ = 0;  // under mutex_
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable done_;
};

// Runs work(i) for every i below count on up to `jobs` threads of the shared pool (on this
// thread alone for one job). work must be safe to run for different i at once. The first
// exception thrown by any work is raised again here after every i is done or skipped.
void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

// Lines given to the workers together, and the chunks computing while one is written.
inline constexpr std::size_t kBatchChunk = 4096;
inline constexpr std::size_t kBatchChunksInFlight = 4;

// A line of a batch as a worker takes it, and what its case gives.
struct BatchItem {
    RawBatchLine line;
    std::string row;    // the output row, without its line end
    std::string error;  // the case's message; empty when it succeeded
    std::string note;   // a message for the line: why it failed, or why a row that stands
                        // falls short (a sizing that missed its target)
};

// Runs a batch: `next` gives the lines one by one on this thread (false at the end); the
// workers of `pool` run work(item, worker) on chunks of them; `emit` takes every item in input
// order on a writer thread of the batch as soon as its chunk is done, while this thread reads
// and the following chunks compute. An exception of `next` or `emit` is raised again here once
// the chunks started are done: after a failing `next` the chunks before it are emitted first
// (as they would be one after the other), after a failing `emit` no more items are emitted.
void RunBatchPipeline(WorkerPool& pool, const std::function<bool(RawBatchLine&)>& next,
                      const std::function<void(BatchItem&, unsigned worker)>& work,
                      const std::function<void(const BatchItem&)>& emit);

// The reader of a batch: the named file, or standard input for "-". A folder or a file that
// cannot be opened raises FileError.
std::unique_ptr<CsvBatchReader> OpenBatch(const std::string& source);
// Writes the messages gathered for stderr and empties them (a batch's messages go out in
// blocks, not a write for each failed line).
void WriteMessages(std::string& messages);
// Appends a field of a CSV output line: quoted when it holds a comma or a quote, line ends as
// blanks.
void AppendCsvField(std::string& row, std::string_view text);

}  // namespace ovrel::cli
