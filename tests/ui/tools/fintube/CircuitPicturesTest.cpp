#include "ui/tools/fintube/CircuitPictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "ui/tools/fintube/CircuitDrawing.h"

namespace ovrel::ui {
namespace {

// The pictures drawn when asked are those the build once drew and installed, pixel for pixel:
// tests/data/circuits holds a few of those files as they were shipped.
TEST(CircuitPictures, DrawnAsTheShippedFilesWere) {
    struct Case {
        int rows, tubes;
        bool in_line;
    };
    const Case cases[] = {{1, 1, false}, {4, 8, false}, {6, 9, false}, {12, 48, false},
                          {3, 7, false}, {6, 9, true},  {2, 5, true}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.in_line ? "In-line/" : "") + std::to_string(c.rows) + "r" +
                                 std::to_string(c.tubes) + "t.png";
        SCOPED_TRACE(name);
        const QImage shipped =
            QImage(QString::fromStdString(std::string(OVREL_TEST_DATA_DIR) + "/circuits/" + name))
                .convertToFormat(QImage::Format_RGB888);
        ASSERT_FALSE(shipped.isNull());
        const std::vector<unsigned char> rgb = DrawCircuitPicture(c.rows, c.tubes, c.in_line);
        ASSERT_EQ(shipped.width(), kCircuitPictureWidth);
        ASSERT_EQ(shipped.height(), kCircuitPictureHeightPixels);
        ASSERT_EQ(rgb.size(), size_t(kCircuitPictureWidth) * kCircuitPictureHeightPixels * 3);
        int differing = 0;
        for (int y = 0; y < shipped.height(); ++y) {
            const uchar* line = shipped.constScanLine(y);
            for (int i = 0; i < kCircuitPictureWidth * 3; ++i)
                differing += line[i] != rgb[size_t(y) * kCircuitPictureWidth * 3 + i];
        }
        EXPECT_EQ(differing, 0);
        // The PNG the summary shows decodes to the same picture.
        const std::string& png = DrawnCircuitPng(c.rows, c.tubes, c.in_line);
        const QImage decoded = QImage::fromData(QByteArray::fromStdString(png), "PNG").convertToFormat(QImage::Format_RGB888);
        EXPECT_EQ(decoded, shipped);
    }
}

// Each picture is drawn once a run; the counts are rounded as the file names are, and counts
// outside 1...12 rows and 1...48 tubes have none.
TEST(CircuitPictures, DrawnOnceAndOnlyWithinTheCounts) {
    const std::string& first = DrawnCircuitPng(4, 8, false);
    EXPECT_EQ(&DrawnCircuitPng(4.2, 7.6, false), &first);
    EXPECT_NE(&DrawnCircuitPng(4, 8, true), &first);
    EXPECT_NE(DrawnCircuitPng(4, 8, true), first);  // the in-line picture is another
    for (const auto& [rows, tubes] : {std::pair{0.0, 8.0}, {13.0, 8.0}, {4.0, 0.0}, {4.0, 49.0}, {4.0, 0.4}})
        EXPECT_TRUE(DrawnCircuitPng(rows, tubes, false).empty()) << rows << " " << tubes;
    EXPECT_EQ(DrawnCircuitPictureUrl(13, 8, false), "");
    EXPECT_EQ(DrawnCircuitPictureUrl(4, 8, false).rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
}

}  // namespace
}  // namespace ovrel::ui
