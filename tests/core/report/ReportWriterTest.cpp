// The plain text and HTML report targets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/report/ReportWriter.h"

namespace ovrel {
namespace {

// A small report in the shapes the coil writes: bold heading, empty line, tabbed rows, a
// line with an italic run and a paragraph started by a carriage return.
void WriteSample(ReportWriter& w) {
    w.AddEmpty();
    w.AddBold("Evaporator Coil");
    w.AddLine("Barometer\t101.325\tkPa");
    const std::vector<TextRun> runs = {{"Tube ", fsPlain}, {"1/2 inch", fsItalic}, {" & <b>", fsPlain}};
    w.AddRuns(runs);
    w.AddLine("SHR\t0.712");
    w.AddLine("\rSolve Status\tCountOut");
}

TEST(PlainTextWriter, KeepsTabsAndEndsEveryLine) {
    PlainTextWriter w;
    WriteSample(w);
    EXPECT_EQ(w.Text(),
              "\r\nEvaporator Coil\r\nBarometer\t101.325\tkPa\r\nTube 1/2 inch & <b>\r\n"
              "SHR\t0.712\r\n\r\nSolve Status\tCountOut\r\n");
}

TEST(PlainTextWriter, ChosenLineEndAppliesToEmbeddedBreaks) {
    PlainTextWriter w("\n");
    w.AddLine("a\r\nb\rc\nd", fsBold, 12, TextColour::Rgb(255, 0, 0));
    EXPECT_EQ(w.Text(), "a\nb\nc\nd\n");
    w.Clear();
    EXPECT_EQ(w.Text(), "");
}

TEST(HtmlWriter, StylesSizesColoursAndEscapes) {
    HtmlWriter w("Report <1>");
    WriteSample(w);
    w.AddLine("Warning", fsBold | fsUnderline, 10, TextColour::Rgb(200, 16, 0));
    const std::string& body = w.Body();
    EXPECT_NE(body.find("<span style=\"font-size:8pt\"><b>Evaporator Coil</b></span>\n"),
              std::string::npos);
    EXPECT_NE(body.find("<span style=\"font-size:8pt\">Barometer\t101.325\tkPa</span>\n"),
              std::string::npos);
    EXPECT_NE(body.find("Tube <i>1/2 inch</i> &amp; &lt;b&gt;</span>"), std::string::npos);
    EXPECT_NE(body.find("<span style=\"font-size:8pt\">\nSolve Status\tCountOut</span>"),
              std::string::npos);
    EXPECT_NE(body.find("<span style=\"font-size:10pt;color:#c81000\"><b><u>Warning</u></b></span>"),
              std::string::npos);
    EXPECT_EQ(body.find("<b>Report"), std::string::npos);
    const std::string page = w.Document();
    EXPECT_NE(page.find("<title>Report &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find(body), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

TEST(HtmlWriter, EmptyLineIsAnEmptySpan) {
    HtmlWriter w;
    w.AddEmpty();
    EXPECT_EQ(w.Body(), "<span style=\"font-size:8pt\"></span>\n");
}

TEST(ReportWriter, BothTargetsServeThroughTheInterface) {
    std::vector<std::unique_ptr<ReportWriter>> writers;
    writers.push_back(std::make_unique<PlainTextWriter>());
    writers.push_back(std::make_unique<HtmlWriter>());
    for (auto& w : writers) {
        WriteSample(*w);
    }
    EXPECT_EQ(static_cast<PlainTextWriter&>(*writers[0]).Text().substr(0, 17), "\r\nEvaporator Coil");
    EXPECT_NE(static_cast<HtmlWriter&>(*writers[1]).Body().find("CountOut"), std::string::npos);
}

}  // namespace
}  // namespace ovrel
