#pragma once
// Work spread over threads for the batch commands: the cases of a chunk are computed at once,
// each on its own document, and written in input order.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "cli/CommandLine.h"
#include "io/CsvBatchReader.h"

namespace ovrel::cli {

inline constexpr OptionDef kJobsOption{"jobs", 1, "N",
                                       "cases computed at once (default: the number of cores)"};

// The most threads a batch takes.
inline constexpr unsigned kMaxJobs = 1024;

// --jobs N: a whole number of at least 1; the number of cores when not given.
unsigned JobsOption(const CommandLine& cl);

// Runs work(i) for every i below count on up to `jobs` threads (on this thread alone for one
// job). work must be safe to run for different i at once. The first exception thrown by any
// work is raised again here after all threads have ended.
void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work);

// Cases read and computed together before their rows are written.
inline constexpr std::size_t kBatchChunk = 4096;

// The reader of a batch: the named file, or standard input for "-". A folder or a file that
// cannot be opened raises FileError.
std::unique_ptr<CsvBatchReader> OpenBatch(const std::string& source);
// A field of a CSV output line: quoted when it holds a comma or a quote, line ends as blanks.
std::string CsvField(const std::string& text);

}  // namespace ovrel::cli
