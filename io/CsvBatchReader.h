#pragma once
// The reader of batch files: one case per line of comma-separated fields, read from a stream
// in blocks and cut into lines, so that a file of any size (or one endless line) is read in
// bounded memory.
//
// Rules: a UTF-8 byte order mark before the first line is skipped; a line ends with LF or
// CR LF; blank lines and lines whose first non-blank character is "#" are skipped; a field may
// be quoted ("a,b"; "" stands for a quote), an unquoted field is trimmed. Lines are numbered
// as they stand in the file, counting the skipped ones. A line with more fields than the field
// cap or with an unterminated quote is refused: it comes back with its error and no fields,
// and reading goes on with the next line. A line longer than the line cap, or one that holds a
// NUL byte, means the input is not a table (a binary file, a device such as /dev/zero): that
// line comes back with its error and the reading ends there. A read error of the input raises
// FileError ("... cannot be read: <reason>").

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ovrel {

struct BatchLine {
    long Number = 0;                  // 1 for the file's first line
    std::vector<std::string> Fields;  // empty when the line was refused
    std::string Error;                // why the line was refused; empty when it was read
};

// A line as read, before its fields are split: its number and its text (no line end, no byte
// order mark), or why the reader refused it (then the reading has ended there).
struct RawBatchLine {
    long Number = 0;
    std::string Text;
    std::string Error;
};

class CsvBatchReader {
public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr std::size_t kMaxFields = 256;

    // Reads from `in`, which must outlive the reader.
    explicit CsvBatchReader(std::istream& in, std::size_t max_line_bytes = kMaxLineBytes,
                            std::size_t max_fields = kMaxFields);
    // Reads the named file. A folder, or a file that cannot be opened, raises FileError.
    static std::unique_ptr<CsvBatchReader> OpenFile(const std::string& path);

    // The next line holding data (read or refused); false at the end of the input.
    bool Next(BatchLine& line);
    // The next line holding data as Next cuts it, its fields not split yet (the text of a
    // refused line is empty); false at the end of the input. Next is NextRaw then SplitFields.
    bool NextRaw(RawBatchLine& line);
    // Splits a line that NextRaw gave at its commas; returns why it cannot be read (its fields
    // then empty), or an empty text. Safe to call for different lines at once.
    std::string SplitFields(std::string_view text, std::vector<std::string>& fields) const;
    // False once a line showed that the input is not a table (too long a line, a NUL byte).
    bool IsTable() const { return !stopped_; }

private:
    // Reads one physical line into `raw`; false at the end of the input. `too_long` tells
    // that the line was longer than the cap, `nul` that it held a NUL byte; the reading then
    // stopped inside the line.
    bool ReadRawLine(std::string& raw, bool& too_long, bool& nul);
    // Reads the next block of the input into buffer_; false at its end.
    bool Fill();
    static constexpr std::size_t kReadBlock = 64 * 1024;

    std::unique_ptr<std::istream> owned_;
    std::istream& in_;
    std::size_t max_line_bytes_;
    std::size_t max_fields_;
    std::string name_;  // the file's name, for a read error; empty for a stream
    long number_ = 0;
    bool first_ = true;
    bool stopped_ = false;
    std::vector<char> buffer_;  // the input read ahead of the lines given, [pos_, end_)
    std::size_t pos_ = 0, end_ = 0;
    bool ended_ = false;
};

}  // namespace ovrel
