// The automation server on a coil document without its window, for the tests: it answers the
// start switches as the desktop program does, offers the document's coil on the session bus
// and, at /TestHost, a few calls that stand for the user at the window (solve, the status
// bar, the calculation mode) so that tests can act on both sides. Never installed.
//
// It ends when its bus goes away: the tests' private bus ends with the test program.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/coil/DocumentCoilAccess.h"
#include "automation/AutomationHost.h"
#include "automation/AutomationServer.h"
#include "automation/ServerRegistration.h"
#include "core/Version.h"
#include "core/coil/CoilDocument.h"
#include "core/geometry/CoilMakers.h"
#include "io/Error.h"
#include "io/Folders.h"

namespace {

using namespace ovrel;

// The main window's part, without the window: its Solve command catches failures into the
// status bar's text.
class DocumentHost : public automation::AutomationHost {
public:
    TCoilDocument& Document() override {
        // Calls reach the document through the event loop of the main thread, never another.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            std::fprintf(stderr, "the document was reached off the main thread\n");
            std::abort();
        }
        return doc_;
    }
    void ShowData() override { ++show_data_count_; }
    void Solve() override {
        try {
            doc_.Solve();
            status_ = doc_.Solved() ? "Solved..." : "Not Solved";
        } catch (const Error&) {
            status_ = "Data Error...";
        }
    }
    const QString& Status() const { return status_; }
    int ShowDataCount() const { return show_data_count_; }

private:
    TCoilDocument doc_;
    QString status_ = QStringLiteral("Not Solved");
    int show_data_count_ = 0;
};

// What the user does at the window, for the tests.
class TestUser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pellucor.Ovrel.TestHost")
public:
    explicit TestUser(DocumentHost& host) : host_(host) {}

public Q_SLOTS:
    void UserSolve() { host_.Solve(); }  // F9
    QString Status() const { return host_.Status(); }
    int ShowDataCount() const { return host_.ShowDataCount(); }
    bool Modified() const { return host_.Document().Modified(); }
    void SetCalcMode(int mode) { host_.Document().SetCalcMode(static_cast<std::uint8_t>(mode)); }
    void SetDesignDuty(double kw) { host_.Document().SetDesignDuty(kw); }
    // Leaves the coil without airflow behind the document's back: the next solve fails.
    void BreakAirflow() { DocumentCoilAccess::Coil(host_.Document()).SetAirMassflow(0); }
    void Quit() { QCoreApplication::quit(); }

private:
    DocumentHost& host_;
};

}  // namespace

int main(int argc, char** argv) {
    ActAsProgram(kProgramName);
    const automation::StartSwitch start = automation::FindStartSwitch(argc, argv);
    if (automation::EndsProgram(start))
        return automation::RunRegistrationSwitch(start, automation::RunningProgram(), std::cout,
                                                 std::cerr);
    if (start == automation::StartSwitch::None) {
        const std::string problem = automation::RefreshServiceFile(automation::RunningProgram());
        if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    }

    QCoreApplication app(argc, argv);
    InstallCoilMakers();
    DocumentHost host;
    automation::AutomationServer server(host);
    TestUser user(host);
    QDBusConnection::sessionBus().registerObject(QStringLiteral("/TestHost"), &user,
                                                 QDBusConnection::ExportAllSlots);
    const QString problem = server.Start();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    QTimer bus_watch;
    QObject::connect(&bus_watch, &QTimer::timeout, [] {
        if (!QDBusConnection::sessionBus().isConnected()) QCoreApplication::quit();
    });
    bus_watch.start(200);
    return app.exec();
}

#include "AutomationTestHost.moc"
