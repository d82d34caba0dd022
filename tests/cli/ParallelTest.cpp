#include "cli/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "io/Error.h"

namespace ovrel::cli {
namespace {

// Lines "1".."count" through the pipeline; each row is the line's text twice; a line whose
// number is in `fail_work` throws in its work.
struct PipelineRun {
    std::vector<std::string> rows;
    std::set<std::thread::id> workers;
    std::string failure;
};

PipelineRun RunLines(WorkerPool& pool, long count, long fail_read_at = 0, long fail_write_at = 0) {
    PipelineRun run;
    std::mutex mutex;
    long n = 0;
    try {
        RunBatchPipeline(
            pool,
            [&](RawBatchLine& line) {
                if (n == count) return false;
                if (++n == fail_read_at) throw FileError("the input cannot be read: broken");
                line.Number = n;
                line.Text = std::to_string(n);
                return true;
            },
            [&](BatchItem& item, unsigned worker) {
                EXPECT_LT(worker, pool.Size());
                item.row = item.line.Text + item.line.Text;
                std::lock_guard<std::mutex> lock(mutex);
                run.workers.insert(std::this_thread::get_id());
            },
            [&](const BatchItem& item) {
                if (item.line.Number == fail_write_at) throw Error("cannot write the output");
                run.rows.push_back(item.row);
            });
    } catch (const std::exception& e) {
        run.failure = e.what();
    }
    return run;
}

std::vector<std::string> ExpectedRows(long count) {
    std::vector<std::string> rows;
    for (long i = 1; i <= count; ++i) rows.push_back(std::to_string(i) + std::to_string(i));
    return rows;
}

TEST(BatchPipeline, WritesEveryRowInInputOrderOnThePoolsThreads) {
    for (unsigned threads : {1u, 3u, 8u}) {
        WorkerPool pool(threads);
        // Fewer lines than a chunk, exactly chunks, and many chunks with a part left over.
        for (long count : {0L, 5L, long(kBatchChunk), long(kBatchChunk * kBatchChunksInFlight * 3 + 7)}) {
            const PipelineRun run = RunLines(pool, count);
            EXPECT_EQ(run.failure, "");
            EXPECT_EQ(run.rows, ExpectedRows(count)) << threads << " threads, " << count;
            EXPECT_LE(run.workers.size(), threads);
            EXPECT_EQ(run.workers.count(std::this_thread::get_id()), 0u);
        }
    }
}

TEST(BatchPipeline, AFailingReadWritesTheChunksBeforeItAndAFailingWriteStops) {
    WorkerPool pool(4);
    const long count = kBatchChunk * 10;
    // The read fails in the seventh chunk: the six chunks before it are written whole.
    PipelineRun run = RunLines(pool, count, kBatchChunk * 6 + 100);
    EXPECT_EQ(run.failure, "the input cannot be read: broken");
    EXPECT_EQ(run.rows, ExpectedRows(kBatchChunk * 6));
    // A write fails: nothing after it is written, and the pool serves the next batch.
    run = RunLines(pool, count, 0, kBatchChunk + 3);
    EXPECT_EQ(run.failure, "cannot write the output");
    EXPECT_EQ(run.rows, ExpectedRows(kBatchChunk + 2));
    EXPECT_EQ(RunLines(pool, 50).rows, ExpectedRows(50));
}

TEST(WorkerPool, RunsEveryIndexOnceAndRaisesTheFirstFailure) {
    WorkerPool pool(6);
    std::vector<std::atomic<int>> seen(10007);
    pool.Run(seen.size(), [&](std::size_t i, unsigned) { ++seen[i]; }, 7);
    for (const auto& s : seen) ASSERT_EQ(s.load(), 1);
    EXPECT_THROW(pool.Run(1000, [&](std::size_t i, unsigned) {
        if (i == 500) throw std::runtime_error("case 500");
    }),
                 std::runtime_error);
    // Jobs started from several threads at once share the pool.
    std::atomic<long> sum{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] { pool.Run(1000, [&](std::size_t i, unsigned) { sum += long(i); }); });
    for (auto& c : callers) c.join();
    EXPECT_EQ(sum.load(), 4L * 999 * 1000 / 2);
}

TEST(WorkerPool, SharedPoolsAreLentToOneCallerAtATimeAndKept) {
    WorkerPool* first;
    {
        const WorkerPool::Lease a = WorkerPool::Shared(3);
        const WorkerPool::Lease b = WorkerPool::Shared(3);  // a caller at the same time
        EXPECT_NE(&*a, &*b);
        EXPECT_EQ(a->Size(), 3u);
        EXPECT_EQ(b->Size(), 3u);
        first = &*a;
    }
    // Given back, the pools serve the next callers: no threads are started again.
    const WorkerPool::Lease c = WorkerPool::Shared(3);
    const WorkerPool::Lease d = WorkerPool::Shared(3);
    EXPECT_TRUE(&*c == first || &*d == first);
    EXPECT_EQ(WorkerPool::Shared(5)->Size(), 5u);
}

}  // namespace
}  // namespace ovrel::cli
