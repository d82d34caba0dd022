#pragma once
// Pictures of a chart without a window: PNG, SVG and PDF files, and a printer page.

#include <QSize>
#include <QString>

class QPrinter;

namespace ovrel::tarnell {

class PsyChart;

enum class PictureKind { None, Png, Svg, Pdf };
// By the file name's extension (case ignored).
PictureKind PictureKindOf(const QString& file_name);

// Writes the chart as a picture of `size` pixels (PDF: one landscape A4 page). False when the
// file could not be written or its kind is not known.
bool RenderChart(const PsyChart& chart, const QString& file_name, QSize size);
// Prints the chart on one page of the printer.
void PrintChart(const PsyChart& chart, QPrinter& printer);

// "1200x850" -> 1200 x 850; an invalid size for anything else (each side 100...20000).
QSize ParseSize(const QString& text);

}  // namespace ovrel::tarnell
