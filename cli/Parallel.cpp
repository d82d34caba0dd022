#include "cli/Parallel.h"

#include <algorithm>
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

void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
    const std::size_t threads = std::min<std::size_t>(jobs, count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_mutex;
    auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failure_mutex);
                if (!failure) failure = std::current_exception();
                next = count;  // no further work
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

std::unique_ptr<CsvBatchReader> OpenBatch(const std::string& source) {
    if (source == "-") return std::make_unique<CsvBatchReader>(std::cin);
    return CsvBatchReader::OpenFile(source);
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string s = "\"";
    for (char ch : text) {
        if (ch == '"') s += '"';
        s += ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    return s + "\"";
}

}  // namespace ovrel::cli
