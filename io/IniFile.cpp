#include "io/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <unordered_set>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {

// ---------------------------------------------------------------------------------------------
// The parsed INI text. Both kinds of INI object work on this: the file kind parses the file at
// every call, the memory kind once. Every line of the text is kept, so a write changes only the
// lines it must and the comments stay.

struct IniLine {
    bool entry = false;  // a "key=value" line; otherwise a comment, a blank or an odd line
    std::string key;     // trimmed
    std::string value;   // trimmed
    std::string raw;     // the line as it stands in the file
};

struct IniSection {
    bool header = false;  // false only for the lines before the first section
    std::string name;     // trimmed
    std::vector<IniLine> lines;
};

class IniDoc {
public:
    IniDoc() { sections_.push_back(IniSection{}); }

    explicit IniDoc(std::string_view text) : IniDoc() { Parse(text); }

    std::string Text() const {
        std::string out;
        if (bom_) out += "\xEF\xBB\xBF";
        for (const auto& s : sections_)
            for (const auto& l : s.lines) {
                out += l.raw;
                out += eol_;
            }
        return out;
    }

    const IniLine* Find(std::string_view section, std::string_view key) const {
        for (const auto& s : sections_) {
            if (!Matches(s, section)) continue;
            for (const auto& l : s.lines)
                if (l.entry && EqualNoCase(l.key, key)) return &l;
        }
        return nullptr;
    }

    bool HasSection(std::string_view section) const {
        for (const auto& s : sections_)
            if (Matches(s, section)) return true;
        return false;
    }

    std::vector<std::string> SectionNames() const {
        std::vector<std::string> names;
        std::unordered_set<std::string> seen;
        for (const auto& s : sections_)
            if (s.header && !s.name.empty() && seen.insert(ToUpper(s.name)).second) names.push_back(s.name);
        return names;
    }

    // The entries of a section, each key once (its first entry), in file order.
    std::vector<const IniLine*> Entries(std::string_view section) const {
        std::vector<const IniLine*> entries;
        std::unordered_set<std::string> seen;
        for (const auto& s : sections_) {
            if (!Matches(s, section)) continue;
            for (const auto& l : s.lines)
                if (l.entry && !l.key.empty() && seen.insert(ToUpper(l.key)).second) entries.push_back(&l);
        }
        return entries;
    }

    // Key names of a section, each once (the first spelling), in file order.
    std::vector<std::string> Keys(std::string_view section) const {
        std::vector<std::string> keys;
        for (const IniLine* l : Entries(section)) keys.push_back(l->key);
        return keys;
    }

    void Write(std::string_view section, std::string_view key, std::string_view value) {
        for (auto& s : sections_) {
            if (!Matches(s, section)) continue;
            for (auto& l : s.lines)
                if (l.entry && EqualNoCase(l.key, key)) {
                    l.value = Trim(value);
                    l.raw = l.key + "=" + std::string(value);
                    return;
                }
        }
        IniLine line{true, std::string(key), Trim(value), std::string(key) + "=" + std::string(value)};
        for (auto& s : sections_) {
            if (!Matches(s, section)) continue;
            // After the section's last entry, so trailing comments and blanks stay at its end;
            // in a section without entries, right after its header line.
            size_t at = s.header ? 1 : 0;
            for (size_t i = 0; i < s.lines.size(); ++i)
                if (s.lines[i].entry) at = i + 1;
            s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
            return;
        }
        // A new section at the end, set off by a blank line.
        IniSection& last = sections_.back();
        if (!last.lines.empty() && !TrimView(last.lines.back().raw).empty())
            last.lines.push_back(IniLine{false, {}, {}, {}});
        IniSection s;
        s.header = true;
        s.name = std::string(section);
        s.lines.push_back(IniLine{false, {}, {}, "[" + s.name + "]"});
        s.lines.push_back(std::move(line));
        sections_.push_back(std::move(s));
    }

    bool Erase(std::string_view section) {
        bool any = false;
        for (size_t i = sections_.size(); i-- > 1;)
            if (Matches(sections_[i], section)) {
                sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
                any = true;
            }
        return any;
    }

    bool DeleteKey(std::string_view section, std::string_view key) {
        bool any = false;
        for (auto& s : sections_) {
            if (!Matches(s, section)) continue;
            for (size_t i = s.lines.size(); i-- > 0;)
                if (s.lines[i].entry && EqualNoCase(s.lines[i].key, key)) {
                    s.lines.erase(s.lines.begin() + static_cast<std::ptrdiff_t>(i));
                    any = true;
                }
        }
        return any;
    }

private:
    static bool Matches(const IniSection& s, std::string_view name) {
        return s.header && EqualNoCase(s.name, name);
    }

    void Parse(std::string_view text) {
        std::string decoded;
        if (text.starts_with("\xEF\xBB\xBF")) {
            bom_ = true;
            text.remove_prefix(3);
        } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
            // UTF-16 text is read as UTF-8 and written back as UTF-8 with its mark.
            bom_ = true;
            decoded = Utf16ToUtf8(text.substr(2), text[0] == '\xFE');
            text = decoded;
        }
        bool eol_known = false;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find_first_of("\r\n", pos);
            std::string_view line = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
            if (end == std::string_view::npos) {
                pos = text.size();
            } else {
                size_t next = end + 1;
                if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
                if (!eol_known) {
                    eol_ = std::string(text.substr(end, next - end));
                    eol_known = true;
                }
                pos = next;
            }
            AddLine(line);
        }
    }

    void AddLine(std::string_view raw) {
        std::string_view t = TrimView(raw);
        IniLine line;
        line.raw = std::string(raw);
        if (!t.empty() && t[0] == '[') {
            size_t close = t.find(']');
            if (close != std::string_view::npos) {
                IniSection s;
                s.header = true;
                s.name = Trim(t.substr(1, close - 1));
                s.lines.push_back(std::move(line));
                sections_.push_back(std::move(s));
                return;
            }
        }
        if (!t.empty() && t[0] != ';') {
            size_t eq = t.find('=');
            if (eq != std::string_view::npos) {
                line.entry = true;
                line.key = Trim(t.substr(0, eq));
                line.value = Trim(t.substr(eq + 1));
            }
        }
        sections_.back().lines.push_back(std::move(line));
    }

    std::vector<IniSection> sections_;  // [0]: the lines before the first section
    bool bom_ = false;
    std::string eol_ = "\n";
};

// A file that exists but cannot be read: writing over it would lose what it holds.
bool Unreadable(const std::string& file_name) {
    std::error_code ec;
    std::string text;
    return std::filesystem::exists(file_name, ec) && !ReadWholeFile(file_name, text);
}

// A missing or unreadable file reads as an empty INI.
IniDoc LoadDoc(const std::string& file_name, bool* unreadable = nullptr) {
    std::string text;
    if (!ReadWholeFile(file_name, text)) {
        if (unreadable) *unreadable = Unreadable(file_name);
        return IniDoc();
    }
    if (unreadable) *unreadable = false;
    return IniDoc(text);
}

// The file's INI for a change; raises "Unable to write to" when it exists but cannot be read.
IniDoc LoadDocForWrite(const std::string& file_name) {
    bool unreadable = false;
    IniDoc doc = LoadDoc(file_name, &unreadable);
    if (unreadable) throw FileError(Format("Unable to write to %s", file_name));
    return doc;
}

void SaveDoc(const std::string& file_name, const IniDoc& doc) {
    try {
        WriteFileAtomically(file_name, doc.Text());
    } catch (const Error&) {
        throw FileError(Format("Unable to write to %s", file_name));
    }
}

// Checks the names and value of a write; false when the write is to be skipped.
bool CheckWrite(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return false;
    auto has_break = [](std::string_view s) { return s.find_first_of("\r\n") != s.npos; };
    if (has_break(section) || has_break(key) || has_break(value))
        throw InputError("An INI name or value cannot hold a line break");
    if (section.find(']') != section.npos)
        throw InputError(Format("An INI section name cannot hold \"]\": %s", section));
    if (key.find('=') != key.npos || key[0] == ';' || key[0] == '[')
        throw InputError(Format("Not a valid INI key name: %s", key));
    return true;
}

// The first `limit` characters (UTF-8 code points) of a text.
std::string LimitChars(std::string text, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

std::vector<std::string> LimitList(std::vector<std::string> names, size_t limit) {
    size_t used = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        used += names[i].size() + 1;
        if (used > limit) {
            names.resize(i);
            break;
        }
    }
    return names;
}

// "key=value" lines of a section: at most `max_list` characters of key names (see LimitList),
// each value at most `value_limit` characters.
std::vector<std::string> SectionValues(const IniDoc& doc, std::string_view section, size_t max_list,
                                       size_t value_limit) {
    std::vector<std::string> lines;
    size_t used = 0;
    for (const IniLine* l : doc.Entries(section)) {
        used += l->key.size() + 1;
        if (used > max_list) break;
        lines.push_back(l->key + "=" + LimitChars(l->value, value_limit));
    }
    return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Typed values

long long CustomIniFile::ReadInteger(std::string_view section, std::string_view key,
                                     long long fallback) const {
    std::string text = ReadString(section, key, "");
    std::string_view t = TrimView(text);
    if (auto v = ParseInteger(t)) return *v;
    // Hexadecimal as "0x1F" or "$1F".
    bool neg = !t.empty() && t[0] == '-';
    if (neg) t.remove_prefix(1);
    size_t skip = t.starts_with("0x") || t.starts_with("0X") ? 2 : t.starts_with("$") ? 1 : 0;
    if (skip == 0 || t.size() == skip || t.size() - skip > 16) return fallback;
    unsigned long long v = 0;
    for (char c : t.substr(skip)) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<unsigned>(d);
    }
    // 16 hex digits wrap as a two's complement value.
    return static_cast<long long>(neg ? 0 - v : v);
}

double CustomIniFile::ReadFloat(std::string_view section, std::string_view key,
                                double fallback) const {
    std::string text = ReadString(section, key, "");
    if (auto v = ParseDouble(text)) return *v;
    return fallback;
}

bool CustomIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    std::string text = Trim(ReadString(section, key, ""));
    if (auto v = ParseInteger(text)) return *v != 0;
    if (EqualNoCase(text, "true")) return true;
    if (EqualNoCase(text, "false")) return false;
    return fallback;
}

void CustomIniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
    WriteString(section, key, Format("%d", value));
}

void CustomIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    WriteString(section, key, FormatRoundTrip(value));
}

void CustomIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool CustomIniFile::SectionExists(std::string_view section) const {
    std::string_view name = TrimView(section);
    if (name.empty()) return false;
    for (const auto& s : ReadSections())
        if (EqualNoCase(s, name)) return true;
    return false;
}

bool CustomIniFile::ValueExists(std::string_view section, std::string_view key) const {
    std::string_view k = TrimView(key);
    if (k.empty()) return false;
    for (const auto& name : ReadSection(section))
        if (EqualNoCase(name, k)) return true;
    return false;
}

void CustomIniFile::WriteSectionValues(std::string_view section,
                                       const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        WriteString(section, std::string_view(line).substr(0, eq),
                    std::string_view(line).substr(eq + 1));
    }
}

// ---------------------------------------------------------------------------------------------
// TIniFile: each call reads (and a write replaces) the file.

TIniFile::TIniFile(std::string file_name) : CustomIniFile(std::move(file_name)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    section = TrimView(section);
    key = TrimView(key);
    if (section.empty() || key.empty()) return std::string(fallback);
    IniDoc doc = LoadDoc(FileName());
    const IniLine* l = doc.Find(section, key);
    return LimitChars(l ? l->value : std::string(fallback), kMaxValueChars);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimView(section);
    key = TrimView(key);
    if (!CheckWrite(section, key, value)) return;
    IniDoc doc = LoadDocForWrite(FileName());
    doc.Write(section, key, value);
    SaveDoc(FileName(), doc);
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    section = TrimView(section);
    if (section.empty()) return {};
    return LimitList(LoadDoc(FileName()).Keys(section), kMaxListChars);
}

std::vector<std::string> TIniFile::ReadSections() const {
    return LimitList(LoadDoc(FileName()).SectionNames(), kMaxListChars);
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const {
    section = TrimView(section);
    if (section.empty()) return {};
    IniDoc doc = LoadDoc(FileName());
    return SectionValues(doc, section, kMaxListChars, kMaxValueChars);
}

void TIniFile::EraseSection(std::string_view section) {
    section = TrimView(section);
    if (section.empty()) return;
    IniDoc doc = LoadDocForWrite(FileName());
    if (doc.Erase(section)) SaveDoc(FileName(), doc);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    section = TrimView(section);
    key = TrimView(key);
    if (section.empty() || key.empty()) return;
    IniDoc doc = LoadDocForWrite(FileName());
    if (doc.DeleteKey(section, key)) SaveDoc(FileName(), doc);
}

// ---------------------------------------------------------------------------------------------
// TMemIniFile: the file is read once and written back by UpdateFile().

struct TMemIniFile::Data {
    IniDoc doc;
    bool unreadable = false;  // the file existed but could not be read at creation
};

TMemIniFile::TMemIniFile(std::string file_name)
    : CustomIniFile(std::move(file_name)), data_(std::make_unique<Data>()) {
    data_->doc = LoadDoc(FileName(), &data_->unreadable);
}

TMemIniFile::TMemIniFile(std::string file_name, std::string_view text, FromTextTag)
    : CustomIniFile(std::move(file_name)), data_(std::make_unique<Data>()) {
    data_->doc = IniDoc(text);
}

TMemIniFile::~TMemIniFile() = default;

std::unique_ptr<TMemIniFile> TMemIniFile::FromText(std::string_view text, std::string file_name) {
    return std::unique_ptr<TMemIniFile>(new TMemIniFile(std::move(file_name), text, FromTextTag{}));
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    section = TrimView(section);
    key = TrimView(key);
    if (section.empty() || key.empty()) return std::string(fallback);
    const IniLine* l = data_->doc.Find(section, key);
    return l ? l->value : std::string(fallback);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    section = TrimView(section);
    key = TrimView(key);
    if (CheckWrite(section, key, value)) data_->doc.Write(section, key, value);
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
    section = TrimView(section);
    if (section.empty()) return {};
    return data_->doc.Keys(section);
}

std::vector<std::string> TMemIniFile::ReadSections() const { return data_->doc.SectionNames(); }

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view section) const {
    section = TrimView(section);
    if (section.empty()) return {};
    return SectionValues(data_->doc, section, std::string::npos, std::string::npos);
}

void TMemIniFile::EraseSection(std::string_view section) {
    section = TrimView(section);
    if (!section.empty()) data_->doc.Erase(section);
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    section = TrimView(section);
    key = TrimView(key);
    if (!section.empty() && !key.empty()) data_->doc.DeleteKey(section, key);
}

void TMemIniFile::UpdateFile() {
    // Never replace a file whose content could not be read.
    std::error_code ec;
    if (data_->unreadable && std::filesystem::exists(FileName(), ec))
        throw FileError(Format("Unable to write to %s", FileName()));
    SaveDoc(FileName(), data_->doc);
}

std::string TMemIniFile::Text() const { return data_->doc.Text(); }

}  // namespace ovrel
