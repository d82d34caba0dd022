// tarnell: the psychrometric chart program. Opens chart files (".tnl") from its command line,
// its Open dialog or a hand-over from another program; with --render it draws a chart file
// into a picture without a window and exits.

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <string>

#include "app/tarnell/PsyChart.h"
#include "app/tarnell/Render.h"
#include "app/tarnell/TarnellWindow.h"
#include "core/Version.h"
#include "io/ChartFile.h"
#include "io/Error.h"
#include "io/SafeText.h"
#include "ui/chart/ChartHandOver.h"

namespace {

constexpr int kDefaultWidth = 1200;
constexpr int kDefaultHeight = 850;

const char kUsage[] =
    "Usage: tarnell [FILE.tnl]\n"
    "       tarnell --render FILE.tnl OUT.png|OUT.svg|OUT.pdf [--size WxH]\n\n"
    "Draws the psychrometric chart of a chart file: the saturation line, relative humidity,\n"
    "wet bulb, enthalpy and specific volume lines at the file's barometric pressure, and the\n"
    "file's air states and processes. A file given while the program already runs is shown\n"
    "by the running one. --render writes the chart as a picture (default size 1200x850\n"
    "pixels; a PDF is one landscape A4 page) and exits, without a display.\n";

bool Has(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == option) return true;
    return false;
}

int Render(const QStringList& args) {
    // args: --render FILE OUT [--size WxH]
    QString in, out;
    QSize size(kDefaultWidth, kDefaultHeight);
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--render")) continue;
        if (a == QStringLiteral("--size")) {
            if (i + 1 >= args.size() || !(size = ovrel::tarnell::ParseSize(args[++i])).isValid()) {
                std::fprintf(stderr, "tarnell: --size takes WIDTHxHEIGHT in pixels (100...20000 each)\n");
                return 2;
            }
        } else if (in.isEmpty()) {
            in = a;
        } else if (out.isEmpty()) {
            out = a;
        } else {
            std::fprintf(stderr, "tarnell: unexpected argument '%s'\n%s", qPrintable(a), kUsage);
            return 2;
        }
    }
    if (in.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "tarnell: --render needs a chart file and a picture file\n%s", kUsage);
        return 2;
    }
    if (ovrel::tarnell::PictureKindOf(out) == ovrel::tarnell::PictureKind::None) {
        std::fprintf(stderr, "tarnell: %s: the picture must be a .png, .svg or .pdf file\n", qPrintable(out));
        return 2;
    }
    try {
        const ovrel::tarnell::PsyChart chart(ovrel::ReadChartFile(in.toStdString()));
        if (!ovrel::tarnell::RenderChart(chart, out, size)) {
            std::fprintf(stderr, "tarnell: %s could not be written\n", qPrintable(out));
            return 1;
        }
    } catch (const ovrel::Error& e) {
        // The reason may quote the file's own texts.
        std::fprintf(stderr, "tarnell: %s: %s\n", ovrel::TerminalText(in.toStdString()).c_str(),
                     ovrel::TerminalText(e.what()).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool render = Has(argc, argv, "--render");
    if (Has(argc, argv, "--help") || Has(argc, argv, "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (Has(argc, argv, "--version")) {
        std::printf("Tarnell %s\n", ovrel::ProgramVersion());
        return 0;
    }
    // Rendering needs no display: the offscreen platform draws (unless a platform is named).
    if (render && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarnell"));
    QApplication::setOrganizationName(QStringLiteral("Pellucor"));
    const QStringList args = QApplication::arguments();
    if (render) return Render(args);

    QString file;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(QStringLiteral("--"))) {
            std::fprintf(stderr, "tarnell: unknown option '%s'\n%s", qPrintable(args[i]), kUsage);
            return 2;
        }
        if (!file.isEmpty()) {
            std::fprintf(stderr, "tarnell: give one chart file\n");
            return 2;
        }
        file = QFileInfo(args[i]).absoluteFilePath();
    }
    // A running program shows the file; this one ends.
    if (!file.isEmpty() && ovrel::ui::HandOverToRunningChart(file)) return 0;

    ovrel::tarnell::TTarnellWindow window;
    ovrel::ui::TChartHandOverServer server;
    ovrel::tarnell::TakeHandOvers(server, window);
    server.Listen();
    window.show();
    if (!file.isEmpty()) window.OpenFile(file);
    return app.exec();
}
