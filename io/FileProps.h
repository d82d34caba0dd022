#pragma once
// The file properties of a document: project name and number, a description of several lines,
// author, company and a date. Saved as the "fileprops" element of the data file, read from the
// older binary data file, exported as text, and defaulted from the settings store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/XmlFile.h"

namespace ovrel {

class Settings;
class ValueReader;
class ValueWriter;

struct CivilDate {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    bool operator==(const CivilDate&) const = default;
};

// Today in local time.
CivilDate Today();
bool IsValidDate(const CivilDate& date);
// "dd mm yyyy": two-digit day and month, four-digit year, single blanks between.
std::string FormatDate(const CivilDate& date);
// Day, month and year as integers separated by blanks; nothing for any other text or for a
// day that does not exist.
std::optional<CivilDate> ParseDate(std::string_view text);
// The older binary file's date value: days counted from 30 December 1899 (day 0) as a float,
// whose fraction is the time of day (for days before it the whole part counts back and the
// fraction still counts forward into the day, so -1.25 is 29 December 1899, 06:00). Nothing
// for a value that is not finite or lies outside the years 1 to 9999.
std::optional<CivilDate> DateFromSerial(double days);
double SerialFromDate(const CivilDate& date);

// What a file may give each property: longer texts are cut (at a character boundary), so
// that a hostile file cannot fill the memory through them.
inline constexpr std::size_t kMaxDescriptionBytes = 64 * 1024;
inline constexpr std::size_t kMaxPropertyBytes = 4 * 1024;

class TFileProps {
public:
    TFileProps();  // empty texts, today's date

    std::string ProjectName;
    std::string ProjectNumber;
    std::vector<std::string> Description;  // one text per line
    std::string Author;
    std::string Company;
    CivilDate Date;

    // The description as one text, lines joined by "\r\n"; and back (any of CRLF, LF, CR
    // breaks a line).
    std::string DescriptionText() const;
    void SetDescriptionText(std::string_view text);

    // Reads the root's "fileprops" element; a root without one leaves everything as it was.
    // Missing values become empty; a date that does not read becomes today. Texts are cut to
    // kMaxDescriptionBytes (the description) and kMaxPropertyBytes (the others).
    void LoadXml(TXMLFile& file, XmlNode root);
    // Writes (or rewrites) the root's "fileprops" element.
    void SaveXml(TXMLFile& file, XmlNode root) const;
    // The older binary file's part: project name, project number, description, author,
    // company (strings) and the date value, cut as LoadXml cuts them. Raises
    // ovrel::ReadError on a bad stream.
    void ReadStream(ValueReader& reader);
    void WriteStream(ValueWriter& writer) const;
    // The text export, one item a line: each text in single quotes; the number of description
    // lines unquoted, then each line; the date as 'dd mm yyyy'.
    std::vector<std::string> ExportLines() const;

    // Defaults of a new document from the program key, section "File Properties": "Name",
    // "Number", "Author" and "Company" (these two defaulting to the registered owner and
    // organisation), and today's date.
    void LoadDefaults(const Settings& program_key);
    void SaveDefaults(Settings& program_key) const;

    // "%13%10" stands for a line break (CR LF) in the "description" element.
    static std::string EscapeLineBreaks(std::string_view text);
    static std::string UnescapeLineBreaks(std::string_view text);

    bool operator==(const TFileProps&) const = default;
};

}  // namespace ovrel
