// The batch reader: line ends, byte order mark, quotes, skipped lines, line numbers and the
// caps that keep a hostile file from filling the memory.
#include "io/CsvBatchReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "io/Error.h"
#include "tests/ErrorText.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

std::vector<BatchLine> ReadAll(CsvBatchReader& reader) {
    std::vector<BatchLine> lines;
    for (BatchLine line; reader.Next(line);) lines.push_back(line);
    return lines;
}

std::vector<BatchLine> ReadText(const std::string& text, std::size_t max_line = 64, std::size_t max_fields = 4) {
    std::istringstream in(text);
    CsvBatchReader reader(in, max_line, max_fields);
    return ReadAll(reader);
}

using Fields = std::vector<std::string>;

TEST(CsvBatchReader, ReadsLinesFieldsAndNumbers) {
    struct Expected {
        long number;
        Fields fields;
        const char* error;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Expected> lines;
    } cases[] = {
        {"plain", "evap,velocity\n6,2.5\n", {{1, {"evap", "velocity"}, ""}, {2, {"6", "2.5"}, ""}}},
        {"byte order mark and CRLF", "\xEF\xBB\xBF" "evap, air-on\r\n 6 , 25/17\r\n",
         {{1, {"evap", "air-on"}, ""}, {2, {"6", "25/17"}, ""}}},
        {"no line end at the end", "a\nb", {{1, {"a"}, ""}, {2, {"b"}, ""}}},
        {"blank and comment lines keep their numbers", "# cases\n\n  \t\nevap\n  # off\n4\n",
         {{4, {"evap"}, ""}, {6, {"4"}, ""}}},
        {"quoted fields", "\"a,b\",\" keep \",\"say \"\"hi\"\"\",\n",
         {{1, {"a,b", " keep ", "say \"hi\"", ""}, ""}}},
        {"empty fields", ",,\n", {{1, {"", "", ""}, ""}}},
        {"unterminated quote", "\"open,1\nnext\n", {{1, {}, "unterminated quote"}, {2, {"next"}, ""}}},
        {"too many fields", "1,2,3,4,5\n1,2,3,4\n",
         {{1, {}, "more than 4 fields"}, {2, {"1", "2", "3", "4"}, ""}}},
        // A line beyond the cap or with a NUL byte is not a table: the reading ends at it.
        {"too long a line", "a\n" + std::string(65, 'x') + "\nok\n",
         {{1, {"a"}, ""}, {2, {}, "the line is longer than 64 bytes; the input is not a table"}}},
        {"the cap and its CR", std::string(64, 'x') + "\r\nok\n",
         {{1, {std::string(64, 'x')}, ""}, {2, {"ok"}, ""}}},
        {"a long comment", "#" + std::string(100, 'x') + "\nok\n",
         {{1, {}, "the line is longer than 64 bytes; the input is not a table"}}},
        {"a NUL byte", std::string("a\nb\0c\nok\n", 9),
         {{1, {"a"}, ""}, {2, {}, "the line holds a NUL byte; the input is not a table"}}},
        {"a NUL byte in a comment", std::string("#\0\nok\n", 6),
         {{1, {}, "the line holds a NUL byte; the input is not a table"}}},
        {"a byte order mark only on the first line", "a\n\xEF\xBB\xBF" "b\n",
         {{1, {"a"}, ""}, {2, {"\xEF\xBB\xBF" "b"}, ""}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BatchLine> got = ReadText(c.text);
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Number, c.lines[i].number);
            EXPECT_EQ(got[i].Fields, c.lines[i].fields);
            EXPECT_EQ(got[i].Error, c.lines[i].error);
        }
    }
}

// A stream of one line that never ends (until far beyond the cap): the reader holds no more
// than the cap of it and refuses the line.
class EndlessLine : public std::streambuf {
public:
    explicit EndlessLine(std::size_t length) : left_(length) {}

protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = std::min(left_, sizeof chunk_);
        std::fill(chunk_, chunk_ + n, 'x');
        left_ -= n;
        setg(chunk_, chunk_, chunk_ + n);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::size_t left_;
    char chunk_[4096];
};

TEST(CsvBatchReader, AnEndlessLineIsRefusedInBoundedMemory) {
    EndlessLine source(16 * 1024 * 1024);
    std::istream in(&source);
    CsvBatchReader reader(in);
    BatchLine line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line.Number, 1);
    EXPECT_TRUE(line.Fields.empty());
    EXPECT_EQ(line.Error, "the line is longer than 65536 bytes; the input is not a table");
    EXPECT_FALSE(reader.Next(line));
}

// A stream whose buffer fails while it is read, as a file's does on an I/O error.
class FailingSource : public std::streambuf {
public:
    explicit FailingSource(std::string first) : first_(std::move(first)) {}

protected:
    int_type underflow() override {
        if (!given_) {
            given_ = true;
            setg(first_.data(), first_.data(), first_.data() + first_.size());
            return traits_type::to_int_type(first_[0]);
        }
        throw std::ios_base::failure("underflow error reading the file",
                                     std::error_code(EIO, std::system_category()));
    }

private:
    std::string first_;
    bool given_ = false;
};

// A device that never ends a line, a file that fails while it is read and a stream whose
// buffer fails: each ends the reading with its message instead of running on or aborting.
TEST(CsvBatchReader, InputsThatAreNotTablesOrCannotBeRead) {
    {
        auto reader = CsvBatchReader::OpenFile("/dev/zero");
        BatchLine line;
        ASSERT_TRUE(reader->Next(line));
        EXPECT_EQ(line.Number, 1);
        EXPECT_EQ(line.Error, "the line holds a NUL byte; the input is not a table");
        EXPECT_FALSE(reader->Next(line));
    }
    {
        auto reader = CsvBatchReader::OpenFile("/proc/self/mem");
        BatchLine line;
        EXPECT_EQ(test::ErrorText<FileError>([&] { reader->Next(line); }),
                  "\"/proc/self/mem\" cannot be read: Input/output error");
    }
    {
        FailingSource source("evap\n5\n");
        std::istream in(&source);
        CsvBatchReader reader(in);
        BatchLine line;
        ASSERT_TRUE(reader.Next(line));
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line.Fields, Fields{"5"});
        EXPECT_EQ(test::ErrorText<FileError>([&] { reader.Next(line); }),
                  "the input cannot be read: Input/output error");
    }
}

TEST(CsvBatchReader, OpensFilesAndRefusesFoldersAndMissingFiles) {
    TempDir dir;
    TempDir::Write(dir / "cases.csv", "evap\n5\n");
    auto reader = CsvBatchReader::OpenFile(dir / "cases.csv");
    const std::vector<BatchLine> lines = ReadAll(*reader);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Fields, Fields{"5"});
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {
        {dir.path().string(), "is a folder"},
        {dir / "missing.csv", "No such file or directory"},
    };
    for (const Case& c : cases) {
        try {
            CsvBatchReader::OpenFile(c.path);
            ADD_FAILURE() << c.path;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ovrel
