#include "app/tarnell/Render.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "app/tarnell/PsyChart.h"

namespace ovrel::tarnell {

namespace {
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 20000;
constexpr int kPdfResolution = 300;  // dots per inch
}  // namespace

PictureKind PictureKindOf(const QString& file_name) {
    const QString lower = file_name.toLower();
    if (lower.endsWith(QStringLiteral(".png"))) return PictureKind::Png;
    if (lower.endsWith(QStringLiteral(".svg"))) return PictureKind::Svg;
    if (lower.endsWith(QStringLiteral(".pdf"))) return PictureKind::Pdf;
    return PictureKind::None;
}

QSize ParseSize(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide) return {};
    return {w, h};
}

bool RenderChart(const PsyChart& chart, const QString& file_name, QSize size) {
    const QRectF area(QPointF(0, 0), QSizeF(size));
    switch (PictureKindOf(file_name)) {
        case PictureKind::Png: {
            QImage image(size, QImage::Format_RGB32);
            QPainter p(&image);
            chart.Paint(p, area, PsyChart::FontForHeight(size.height()));
            p.end();
            return image.save(file_name, "PNG");
        }
        case PictureKind::Svg: {
            QSvgGenerator svg;
            svg.setFileName(file_name);
            svg.setSize(size);
        svg.setResolution(96);
            svg.setViewBox(area);
            svg.setTitle(QStringLiteral("Psychrometric chart"));
            QPainter p;
            if (!p.begin(&svg)) return false;
            chart.Paint(p, area, PsyChart::FontForHeight(size.height()));
            return p.end();
        }
        case PictureKind::Pdf: {
            QPdfWriter pdf(file_name);
            pdf.setResolution(kPdfResolution);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(QPageLayout::Landscape);
            pdf.setTitle(QStringLiteral("Psychrometric chart"));
            QPainter p;
            if (!p.begin(&pdf)) return false;
            const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
            chart.Paint(p, page, PsyChart::FontForHeight(pdf.height()));
            return p.end();
        }
        case PictureKind::None:
            break;
    }
    return false;
}

void PrintChart(const PsyChart& chart, QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer)) return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    chart.Paint(p, QRectF(QPointF(0, 0), page.size()), PsyChart::FontForHeight(static_cast<int>(page.height())));
    p.end();
}

}  // namespace ovrel::tarnell
