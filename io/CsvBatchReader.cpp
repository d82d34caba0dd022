#include "io/CsvBatchReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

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
    return reader;
}

bool CsvBatchReader::ReadRawLine(std::string& raw, bool& too_long) {
    raw.clear();
    too_long = false;
    std::streambuf* buf = in_.rdbuf();
    if (!buf) return false;
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        if (raw.size() < max_line_bytes_ + 1)  // one more than the cap marks a long line
            raw += static_cast<char>(c);
        else
            too_long = true;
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
    std::string raw;
    bool too_long = false;
    while (ReadRawLine(raw, too_long)) {
        ++number_;
        if (first_) {
            first_ = false;
            if (raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        }
        line.Number = number_;
        line.Fields.clear();
        line.Error.clear();
        const std::string_view text = TrimView(raw);
        if ((text.empty() && !too_long) || (!text.empty() && text.front() == '#')) continue;
        if (too_long) {
            line.Error = Format("the line is longer than %d bytes", static_cast<long long>(max_line_bytes_));
            return true;
        }
        line.Error = Split(raw, line.Fields);
        return true;
    }
    return false;
}

}  // namespace ovrel
