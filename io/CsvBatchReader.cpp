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

bool CsvBatchReader::ReadRawLine(std::string& raw, bool& too_long, bool& nul) {
    raw.clear();
    too_long = false;
    nul = false;
    std::streambuf* buf = in_.rdbuf();
    if (!buf) return false;
    bool any = false;
    for (;;) {
        int c;
        try {
            c = buf->sbumpc();
        } catch (const std::exception& e) {
            const std::string reason = ReadFailure(e);
            throw FileError(name_.empty() ? "the input cannot be read: " + reason
                                          : UnreadableFileText(name_, reason));
        }
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // A NUL byte, or a line beyond the cap (one byte more than it, since a CR may end it),
        // ends the reading: what follows is not read (it may never end).
        if (c == '\0') {
            nul = true;
            return true;
        }
        raw += static_cast<char>(c);
        if (raw.size() > max_line_bytes_ + 1) {
            too_long = true;
            return true;
        }
    }
    if (!any) return false;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.size() > max_line_bytes_) too_long = true;
    return true;
}

// Splits a line at its commas; returns why it cannot be read, or an empty text.
std::string CsvBatchReader::Split(const std::string& line, std::vector<std::string>& out) const {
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

bool CsvBatchReader::Next(BatchLine& line) {
    if (stopped_) return false;
    std::string raw;
    bool too_long = false, nul = false;
    while (ReadRawLine(raw, too_long, nul)) {
        ++number_;
        if (first_) {
            first_ = false;
            if (raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        }
        line.Number = number_;
        line.Fields.clear();
        line.Error.clear();
        if (too_long || nul) {
            // Not a table: the reading stops at this line.
            stopped_ = true;
            line.Error = nul ? std::string("the line holds a NUL byte; the input is not a table")
                             : Format("the line is longer than %d bytes; the input is not a table",
                                      static_cast<long long>(max_line_bytes_));
            return true;
        }
        const std::string_view text = TrimView(raw);
        if (text.empty() || text.front() == '#') continue;
        line.Error = Split(raw, line.Fields);
        return true;
    }
    return false;
}

}  // namespace ovrel
