#include "io/ChartFile.h"

#include <cmath>
#include <optional>

#include "io/AtomicFile.h"
#include "io/DataFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kNodeFields = 5;
constexpr int kProcessFields = 6;
// A chart holds a handful of states; a file with more is not a chart someone drew.
constexpr size_t kMostItems = 10000;
constexpr const char* kPressureFormat = "%0.3f";       // kPa
constexpr const char* kDryBulbLimitFormat = "%0.2f";   // degC
constexpr const char* kMoistureLimitFormat = "%0.5f";  // kg/kg

// The number as the writer writes it.
double AsWritten(const char* format, double v) { return ParseDouble(Format(format, v)).value_or(v); }

// One field of a comma-separated line: a quoted text or a bare number.
struct Field {
    std::string text;
    bool quoted = false;
};

// Splits "'a', 'b', 1.5, ''" into its fields. A quoted field ends at the quote that is
// followed (after blanks) by a comma or the end of the line, so a text may hold quotes and
// commas of its own. Nothing when a quote is not closed.
std::optional<std::vector<Field>> SplitFields(std::string_view line) {
    std::vector<Field> fields;
    size_t i = 0;
    const size_t n = line.size();
    auto skip_blanks = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    for (;;) {
        skip_blanks();
        Field f;
        if (i < n && line[i] == '\'') {
            f.quoted = true;
            size_t close = std::string_view::npos;
            for (size_t j = i + 1; j < n; ++j) {
                if (line[j] != '\'') continue;
                size_t k = j + 1;
                while (k < n && (line[k] == ' ' || line[k] == '\t')) ++k;
                if (k == n || line[k] == ',') {
                    close = j;
                    break;
                }
            }
            if (close == std::string_view::npos) return std::nullopt;
            f.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
            skip_blanks();
        } else {
            size_t comma = line.find(',', i);
            size_t end = comma == std::string_view::npos ? n : comma;
            f.text = Trim(line.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(f));
        if (i >= n) break;
        ++i;  // the comma
    }
    return fields;
}

class LineReader {
public:
    explicit LineReader(std::string_view text) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            start = end + 1;
        }
        while (!lines_.empty() && TrimView(lines_.back()).empty()) lines_.pop_back();
    }

    bool AtEnd() const { return next_ >= lines_.size(); }
    int Number() const { return static_cast<int>(next_); }  // of the line last taken, from 1

    std::string_view Take(std::string_view what) {
        if (AtEnd()) Fail(next_ + 1, "the file ends before the " + std::string(what));
        return lines_[next_++];
    }
    // A line that is one quoted text.
    std::string TakeText(std::string_view what) {
        std::string_view line = TrimView(Take(what));
        if (line.size() < 2 || line.front() != '\'' || line.back() != '\'')
            Fail(next_, "the " + std::string(what) + " is not a text in single quotes");
        return std::string(line.substr(1, line.size() - 2));
    }
    double TakeNumber(std::string_view what) {
        std::string_view line = Take(what);
        auto v = ParseDouble(line);
        if (!v || !std::isfinite(*v)) Fail(next_, "the " + std::string(what) + " is not a number");
        return *v;
    }

    [[noreturn]] static void Fail(size_t line, const std::string& why) {
        throw ReadError("line " + std::to_string(line) + ": " + why);
    }
    [[noreturn]] void FailHere(const std::string& why) const { Fail(next_, why); }

    size_t Remaining() const { return lines_.size() - next_; }

private:
    std::vector<std::string_view> lines_;
    size_t next_ = 0;
};

double FieldNumber(const Field& f, const LineReader& in, std::string_view what) {
    auto v = f.quoted ? std::nullopt : ParseDouble(f.text);
    if (!v || !std::isfinite(*v)) in.FailHere("the " + std::string(what) + " is not a number");
    return *v;
}

void ReadNodeOrProcess(const std::vector<Field>& f, const LineReader& in, TChartFile& chart) {
    auto all_quoted = [&](std::initializer_list<int> idx) {
        for (int i : idx)
            if (!f[static_cast<size_t>(i)].quoted) return false;
        return true;
    };
    if (f.size() == kNodeFields && all_quoted({0, 1, 4}) && !f[2].quoted && !f[3].quoted) {
        TChartNode node{f[0].text, f[1].text, FieldNumber(f[2], in, "dry bulb"),
                        FieldNumber(f[3], in, "wet bulb"), f[4].text};
        if (node.Name.empty()) in.FailHere("a node has no name");
        if (chart.FindNode(node.Name)) in.FailHere("node '" + node.Name + "' is named twice");
        chart.Nodes.push_back(std::move(node));
        return;
    }
    if (f.size() == kProcessFields && all_quoted({0, 1, 2, 3, 5}) && !f[4].quoted) {
        TChartProcess p{f[0].text, f[1].text, f[2].text, f[3].text,
                        FieldNumber(f[4], in, "air mass flow"), f[5].text};
        for (const std::string* end : {&p.From, &p.To})
            if (!chart.FindNode(*end))
                in.FailHere("process '" + p.Name + "' joins node '" + *end +
                            "', which the file does not hold before it");
        if (p.AirMassflow < 0) in.FailHere("process '" + p.Name + "' has a negative air mass flow");
        chart.Processes.push_back(std::move(p));
        return;
    }
    in.FailHere("neither a node ('name', 'label', dry bulb, wet bulb, 'note') nor a process "
                "('name', 'label', 'from', 'to', air mass flow, 'note')");
}

}  // namespace

const TChartNode* TChartFile::FindNode(std::string_view name) const {
    for (const auto& n : Nodes)
        if (n.Name == name) return &n;
    return nullptr;
}

std::string ChartFileText(const TChartFile& chart) {
    std::vector<std::string> lines{std::string(kChartFileHeader)};
    for (auto& l : chart.Props.ExportLines()) lines.push_back(std::move(l));
    lines.push_back(Format(kPressureFormat, chart.Pressure));
    const TChartRanges& r = chart.Ranges;
    lines.push_back(Format(kDryBulbLimitFormat, r.DbMin) + ", " + Format(kDryBulbLimitFormat, r.DbMax) + ", " +
                    Format(kMoistureLimitFormat, r.WaMin) + ", " + Format(kMoistureLimitFormat, r.WaMax));
    for (const auto& n : chart.Nodes)
        lines.push_back(Format("'%S', '%S', %0.3f, %0.3f, '%S'", n.Name, n.Label, n.Db, n.Wb, n.Note));
    for (const auto& p : chart.Processes)
        lines.push_back(Format("'%S', '%S', '%S', '%S', %0.4f, '%S'", p.Name, p.Label, p.From, p.To,
                               p.AirMassflow, p.Note));
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += kLineEnd;
    }
    return text;
}

TChartFile ReadChartFileText(std::string_view text) {
    LineReader in(text);
    TChartFile chart;
    if (TrimView(in.Take("header")) != kChartFileHeader)
        in.FailHere("not a psychrometric chart file (the first line is not " +
                    std::string(kChartFileHeader) + ")");
    TFileProps& props = chart.Props;
    props.ProjectName = in.TakeText("project name");
    props.ProjectNumber = in.TakeText("project number");
    const double count = in.TakeNumber("number of description lines");
    if (count < 0 || count != std::floor(count) || count > static_cast<double>(in.Remaining()))
        in.FailHere("the number of description lines is not a count of the lines that follow");
    props.Description.clear();
    for (int i = 0; i < static_cast<int>(count); ++i)
        props.Description.push_back(in.TakeText("description line"));
    props.Author = in.TakeText("author");
    props.Company = in.TakeText("company");
    auto date = ParseDate(in.TakeText("date"));
    if (!date) in.FailHere("the date is not a day that exists, written 'dd mm yyyy'");
    props.Date = *date;
    // Each number is checked as the writer writes it, so that a chart that reads is written as
    // one that reads.
    chart.Pressure = in.TakeNumber("barometric pressure");
    if (AsWritten(kPressureFormat, chart.Pressure) <= 0)
        in.FailHere("the barometric pressure is not above 0 kPa");

    auto limits = SplitFields(in.Take("chart limits"));
    if (!limits || limits->size() != 4)
        in.FailHere("the chart limits are not four numbers (dry bulb from, to, moisture content "
                    "from, to)");
    TChartRanges& r = chart.Ranges;
    r.DbMin = FieldNumber((*limits)[0], in, "lowest dry bulb");
    r.DbMax = FieldNumber((*limits)[1], in, "highest dry bulb");
    r.WaMin = FieldNumber((*limits)[2], in, "lowest moisture content");
    r.WaMax = FieldNumber((*limits)[3], in, "highest moisture content");
    if (AsWritten(kDryBulbLimitFormat, r.DbMin) >= AsWritten(kDryBulbLimitFormat, r.DbMax) ||
        AsWritten(kMoistureLimitFormat, r.WaMin) >= AsWritten(kMoistureLimitFormat, r.WaMax) || r.WaMin < 0)
        in.FailHere("the chart limits do not make a range (each minimum must lie below its "
                    "maximum by 0.01 degC and 0.00001 kg/kg at least, moisture content not below 0)");

    while (!in.AtEnd()) {
        std::string_view line = in.Take("node");
        if (TrimView(line).empty()) continue;
        if (chart.Nodes.size() + chart.Processes.size() >= kMostItems)
            in.FailHere("more than " + std::to_string(kMostItems) + " nodes and processes");
        auto fields = SplitFields(line);
        if (!fields) in.FailHere("a text in single quotes is not closed");
        ReadNodeOrProcess(*fields, in, chart);
    }
    return chart;
}

TChartFile ReadChartFile(const std::string& path) {
    if (const std::string why = DataFileTooLarge(path); !why.empty()) throw FileError(why);
    std::string text, why;
    if (!ReadWholeFile(path, text, &why)) throw FileError(UnreadableFileText(path, why));
    return ReadChartFileText(text);
}

}  // namespace ovrel
