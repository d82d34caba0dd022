#include "io/CsvBatchReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

CsvBatchReader::CsvBatchReader(std::istream& in, std::size_t max_line_bytes, std::size_t max_fields)
    : in_(in), max_line_bytes_(max_line_bytes), max_fields_(max_fields) {}

std::unique_ptr<CsvBatchReader> CsvBatchReader::OpenFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw FileError("cannot open batch file \"" + path + "\" (" + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) throw FileError("the batch file \"" + path + "\" is a folder");
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file)
        throw FileError("cannot open batch file \"" + path + "\" (" + std::strerror(errno) + ")");
    auto reader = std::make_unique<CsvBatchReader>(*file);
    reader->owned_ = std::move(file);
    reader->name_ = path;
    return reader;
}

namespace {

// Why a stream's buffer failed to give its next byte (a read error of the file below it).
std::string ReadFailure(const std::exception& e) {
    if (const auto* f = dynamic_cast<const std::ios_base::failure*>(&e)) {
        const std::error_code code = f->code();
        if (code.value() != 0 && (code.category() == std::system_category() ||
                                  code.category() == std::generic_category()))
            return code.message();
    }
    return e.what();
}

}  // namespace

bool CsvBatchReader::Fill() {
    if (ended_) return false;
    std::streambuf* buf = in_.rdbuf();
    std::streamsize n = 0;
    if (buf) {
        if (buffer_.empty()) buffer_.resize(kReadBlock);
        try {
            // What the stream holds already is taken first, so that the bytes before a read
            // error are given as lines before the error is raised; a stream that holds none
            // (standard input read through stdio) reads a block.
            if (buf->sgetc() != std::char_traits<char>::eof()) {
                std::streamsize want = buf->in_avail();
                if (want <= 0 || want > static_cast<std::streamsize>(buffer_.size()))
                    want = static_cast<std::streamsize>(buffer_.size());
                n = buf->sgetn(buffer_.data(), want);
            }
        } catch (const std::exception& e) {
            const std::string reason = ReadFailure(e);
            throw FileError(name_.empty() ? "the input cannot be read: " + reason
                                          : UnreadableFileText(name_, reason));
        }
    }
    if (n <= 0) {
        ended_ = true;
        in_.setstate(std::ios::eofbit);
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
}

bool CsvBatchReader::ReadRawLine(std::string& raw, bool& too_long, bool& nul) {
    raw.clear();
    too_long = false;
    nul = false;
    bool any = false;
    for (;;) {
        if (pos_ == end_ && !Fill()) break;
        any = true;
        const char* p = buffer_.data() + pos_;
        const std::size_t avail = end_ - pos_;
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', avail));
        const std::size_t len = newline ? static_cast<std::size_t>(newline - p) : avail;
        const char* zero = static_cast<const char*>(std::memchr(p, '\0', len));
        const std::size_t part = zero ? static_cast<std::size_t>(zero - p) : len;
        // A line beyond the cap (one byte more than it, since a CR may end it), or a NUL byte,
        // ends the reading: what follows is not read further (it may never end).
        if (raw.size() + part > max_line_bytes_ + 1) {
            const std::size_t take = max_line_bytes_ + 2 - raw.size();
            raw.append(p, take);
            pos_ += take;
            too_long = true;
            return true;
        }
        raw.append(p, part);
        if (zero) {
            pos_ += part + 1;
            nul = true;
            return true;
        }
        pos_ += len;
        if (newline) {
            ++pos_;
            break;
        }
    }
    if (!any) return false;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.size() > max_line_bytes_) too_long = true;
    return true;
}

// Splits a line at its commas; returns why it cannot be read, or an empty text.
std::string CsvBatchReader::SplitFields(std::string_view line, std::vector<std::string>& out) const {
    out.clear();
    std::string field;
    bool quoted = false, was_quoted = false;
    const auto end_field = [&]() {
        out.push_back(was_quoted ? field : Trim(field));
        field.clear();
        was_quoted = false;
        return out.size() <= max_fields_;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = was_quoted = true;
        } else if (ch == ',') {
            if (!end_field()) break;
        } else {
            field += ch;
        }
    }
    if (out.size() > max_fields_) {
        out.clear();
        return Format("more than %d fields", static_cast<long long>(max_fields_));
    }
    if (quoted) {
        out.clear();
        return "unterminated quote";
    }
    if (!end_field()) {
        out.clear();
        return Format("more than %d fields", static_cast<long long>(max_fields_));
    }
    return {};
}

bool CsvBatchReader::NextRaw(RawBatchLine& line) {
    if (stopped_) return false;
    std::string& raw = line.Text;
    bool too_long = false, nul = false;
    while (ReadRawLine(raw, too_long, nul)) {
        ++number_;
        if (first_) {
            first_ = false;
            if (raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        }
        line.Number = number_;
        line.Error.clear();
        if (too_long || nul) {
            // Not a table: the reading stops at this line.
            stopped_ = true;
            raw.clear();
            line.Error = nul ? std::string("the line holds a NUL byte; the input is not a table")
                             : Format("the line is longer than %d bytes; the input is not a table",
                                      static_cast<long long>(max_line_bytes_));
            return true;
        }
        const std::string_view text = TrimView(raw);
        if (text.empty() || text.front() == '#') continue;
        return true;
    }
    return false;
}

bool CsvBatchReader::Next(BatchLine& line) {
    RawBatchLine raw;
    if (!NextRaw(raw)) return false;
    line.Number = raw.Number;
    line.Fields.clear();
    line.Error = std::move(raw.Error);
    if (line.Error.empty()) line.Error = SplitFields(raw.Text, line.Fields);
    return true;
}

}  // namespace ovrel
