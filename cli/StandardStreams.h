#pragma once
// "-" for a file a command reads or writes: standard input or standard output.

#include <string>

namespace ovrel::cli {

// The name that stands for standard input (a file read) or standard output (a file written).
inline bool IsStandardStream(const std::string& name) { return name == "-"; }

// All of standard input, as a data file's bytes; more than a data file can hold (or a failed
// read) raises FileError.
std::string ReadStandardInput();

// A file written by a call that writes files (atomically, by name), then copied to standard
// output: the file is made in a folder of its own, removed with it afterwards.
class StandardOutputFile {
public:
    // `name` is the file's name in its folder (its extension may matter to the writer).
    explicit StandardOutputFile(const std::string& name);
    ~StandardOutputFile();
    StandardOutputFile(const StandardOutputFile&) = delete;
    StandardOutputFile& operator=(const StandardOutputFile&) = delete;

    const std::string& path() const { return path_; }
    // The file's bytes as they were written.
    std::string Bytes() const;
    // Prints the file as it was written (Print), whole.
    void Send() const;

private:
    std::string folder_, path_;
};

}  // namespace ovrel::cli
