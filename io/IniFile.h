#pragma once
// INI files: sections in square brackets, "key=value" entries, ";" comment lines.
//
// Two kinds with the same operations:
//   TIniFile     - every call goes straight to the file (read on each call, written at once);
//   TMemIniFile  - the whole file is read at creation and written back by UpdateFile().
// Section and key names compare without regard to case. Values are kept as text; a comma
// list stays one string. Numbers are read and written with "." whatever the locale.
// A write that fails raises ovrel::FileError "Unable to write to <file name>".
//
// Reading: lines are trimmed; empty lines and lines starting with ";" are comments; a line
// "[name]" starts a section; other lines holding "=" are entries, split at the first "=" (so a
// value may hold "="), key and value trimmed. A UTF-8 byte order mark (or UTF-16 text with
// its mark) and CRLF, LF or CR line ends are understood. When a key appears twice in a section
// the first one wins; a section that appears twice is read as one. Section and key names are
// trimmed, and an empty name gives the fallback.
// Writing keeps comments, blank lines and the file's line ends and byte order mark. A write with
// an empty section or key name does nothing; a name or value that would break the line
// structure (a line break anywhere, "=" in a key, a key starting with ";" or "[", "]" in a
// section name) raises ovrel::InputError. Files are replaced atomically.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ovrel {

class CustomIniFile {
public:
    virtual ~CustomIniFile() = default;

    const std::string& FileName() const { return file_name_; }

    virtual std::string ReadString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const = 0;
    virtual void WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // Key names of a section, in file order.
    virtual std::vector<std::string> ReadSection(std::string_view section) const = 0;
    // Section names, in file order.
    virtual std::vector<std::string> ReadSections() const = 0;
    // "key=value" lines of a section, in file order.
    virtual std::vector<std::string> ReadSectionValues(std::string_view section) const = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view key) = 0;
    virtual void UpdateFile() = 0;

    // Typed reading: a missing key or a value that does not read as the type gives the
    // fallback.
    long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;
    double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    void WriteInteger(std::string_view section, std::string_view key, long long value);
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Writes "key=value" lines into a section (lines without "=" are ignored).
    void WriteSectionValues(std::string_view section, const std::vector<std::string>& lines);

protected:
    explicit CustomIniFile(std::string file_name) : file_name_(std::move(file_name)) {}

private:
    std::string file_name_;
};

class TIniFile : public CustomIniFile {
public:
    explicit TIniFile(std::string file_name);
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const override;
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    std::vector<std::string> ReadSection(std::string_view section) const override;
    std::vector<std::string> ReadSections() const override;
    std::vector<std::string> ReadSectionValues(std::string_view section) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view key) override;
    void UpdateFile() override {}

    // The limits of the file kind: a value is read up to this many characters, a list of
    // section or key names up to this many characters in all (each name counted with one
    // separator; the names that do not fit are left off).
    static constexpr size_t kMaxValueChars = 2048;
    static constexpr size_t kMaxListChars = 16384;
};

class TMemIniFile : public CustomIniFile {
public:
    // Reads the file now; a missing or unreadable file gives an empty INI.
    explicit TMemIniFile(std::string file_name);
    ~TMemIniFile() override;
    // Builds the INI from text (for tests and for data held in memory).
    static std::unique_ptr<TMemIniFile> FromText(std::string_view text, std::string file_name = "");

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const override;
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    std::vector<std::string> ReadSection(std::string_view section) const override;
    std::vector<std::string> ReadSections() const override;
    std::vector<std::string> ReadSectionValues(std::string_view section) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view key) override;
    // Writes the whole INI back to its file (atomically).
    void UpdateFile() override;
    // The INI as the text UpdateFile() writes.
    std::string Text() const;

private:
    struct FromTextTag {};
    TMemIniFile(std::string file_name, std::string_view text, FromTextTag);
    struct Data;
    std::unique_ptr<Data> data_;
};

// The variants the install merge names; they behave exactly as their bases.
using TwIniFile = TIniFile;
using TPowerIniFile = TMemIniFile;

}  // namespace ovrel
