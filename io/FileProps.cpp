#include "io/FileProps.h"

#include <cmath>
#include <ctime>

#include "io/Format.h"
#include "io/SafeText.h"
#include "io/Settings.h"
#include "io/ValueStream.h"

namespace ovrel {

namespace {

constexpr std::string_view kEscapedBreak = "%13%10";

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1 January 1970 of a proleptic Gregorian date, and back.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long y = yoe + era * 400 + (m <= 2);
    return CivilDate{static_cast<int>(y), m, d};
}

const long long kSerialEpoch = DaysFromCivil(1899, 12, 30);

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t pos = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(pos));
            break;
        }
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string Quote(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q += '\'';
    q.append(text);
    q += '\'';
    return q;
}

}  // namespace

CivilDate Today() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    return CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

bool IsValidDate(const CivilDate& d) {
    return d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
           d.Day <= DaysInMonth(d.Year, d.Month);
}

std::string FormatDate(const CivilDate& d) {
    return Format("%2.2d %2.2d %4.4d", d.Day, d.Month, d.Year);
}

std::optional<CivilDate> ParseDate(std::string_view text) {
    long long v[3];
    int n = 0;
    size_t pos = 0;
    text = TrimView(text);
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        if (n == 3) return std::nullopt;
        std::string_view part = text.substr(pos, end - pos);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos || part.size() > 6)
            return std::nullopt;
        v[n++] = *ParseInteger(part);
        pos = end;
    }
    if (n != 3) return std::nullopt;
    CivilDate d{static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[0])};
    if (!IsValidDate(d)) return std::nullopt;
    return d;
}

std::optional<CivilDate> DateFromSerial(double days) {
    // Years 1 to 9999 lie within about +-3 million days of the epoch.
    if (!std::isfinite(days) || days < -694000.0 || days > 2958466.0) return std::nullopt;
    CivilDate d = CivilFromDays(kSerialEpoch + static_cast<long long>(std::trunc(days)));
    if (!IsValidDate(d)) return std::nullopt;
    return d;
}

double SerialFromDate(const CivilDate& d) {
    return static_cast<double>(DaysFromCivil(d.Year, d.Month, d.Day) - kSerialEpoch);
}

TFileProps::TFileProps() : Date(Today()) {}

std::string TFileProps::DescriptionText() const {
    std::string text;
    for (size_t i = 0; i < Description.size(); ++i) {
        if (i) text += "\r\n";
        text += Description[i];
    }
    return text;
}

void TFileProps::SetDescriptionText(std::string_view text) { Description = SplitLines(text); }

std::string TFileProps::EscapeLineBreaks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += kEscapedBreak;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TFileProps::UnescapeLineBreaks(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t at = text.find(kEscapedBreak, pos);
        if (at == std::string_view::npos) {
            out += text.substr(pos);
            return out;
        }
        out += text.substr(pos, at - pos);
        out += "\r\n";
        pos = at + kEscapedBreak.size();
    }
}

void TFileProps::LoadXml(TXMLFile& file, XmlNode root) {
    XmlNode node;
    if (!file.FindChild(root, "fileprops", node, false)) return;
    ProjectName = CutText(file.ReadText(node, "projectname"), kMaxPropertyBytes);
    ProjectNumber = CutText(file.ReadText(node, "projectnumber"), kMaxPropertyBytes);
    SetDescriptionText(
        CutText(UnescapeLineBreaks(file.ReadText(node, "description")), kMaxDescriptionBytes));
    Author = CutText(file.ReadText(node, "author"), kMaxPropertyBytes);
    Company = CutText(file.ReadText(node, "company"), kMaxPropertyBytes);
    Date = ParseDate(file.ReadText(node, "date")).value_or(Today());
}

void TFileProps::SaveXml(TXMLFile& file, XmlNode root) const {
    XmlNode node;
    file.NodePath(root, {"fileprops"}, node, true);
    file.WriteText(node, "projectname", true, ProjectName);
    file.WriteText(node, "projectnumber", true, ProjectNumber);
    file.WriteText(node, "description", true, EscapeLineBreaks(DescriptionText()));
    file.WriteText(node, "author", true, Author);
    file.WriteText(node, "company", true, Company);
    file.WriteText(node, "date", true, FormatDate(Date));
}

void TFileProps::ReadStream(ValueReader& reader) {
    ProjectName = CutText(reader.ReadString(), kMaxPropertyBytes);
    ProjectNumber = CutText(reader.ReadString(), kMaxPropertyBytes);
    SetDescriptionText(CutText(reader.ReadString(), kMaxDescriptionBytes));
    Author = CutText(reader.ReadString(), kMaxPropertyBytes);
    Company = CutText(reader.ReadString(), kMaxPropertyBytes);
    Date = DateFromSerial(reader.ReadDate()).value_or(Today());
}

void TFileProps::WriteStream(ValueWriter& writer) const {
    writer.WriteString(ProjectName);
    writer.WriteString(ProjectNumber);
    writer.WriteString(DescriptionText());
    writer.WriteString(Author);
    writer.WriteString(Company);
    writer.WriteDate(SerialFromDate(Date));
}

std::vector<std::string> TFileProps::ExportLines() const {
    std::vector<std::string> lines{Quote(ProjectName), Quote(ProjectNumber),
                                   std::to_string(Description.size())};
    for (const auto& l : Description) lines.push_back(Quote(l));
    lines.push_back(Quote(Author));
    lines.push_back(Quote(Company));
    lines.push_back(Quote(FormatDate(Date)));
    return lines;
}

void TFileProps::LoadDefaults(const Settings& key) {
    ProjectName = key.ReadString("File Properties", "Name", "");
    ProjectNumber = key.ReadString("File Properties", "Number", "");
    Author = key.ReadString("File Properties", "Author", RegisteredOwner());
    Company = key.ReadString("File Properties", "Company", RegisteredOrganization());
    Date = Today();
}

void TFileProps::SaveDefaults(Settings& key) const {
    key.WriteString("File Properties", "Name", ProjectName);
    key.WriteString("File Properties", "Number", ProjectNumber);
    key.WriteString("File Properties", "Author", Author);
    key.WriteString("File Properties", "Company", Company);
}

}  // namespace ovrel
