#pragma once
// Handing a chart file to a running psychrometric chart program: the program listens on a
// local socket in a folder only the user can reach (never a shared one; nothing listens on
// the network), and a sender writes one hand-over block (the file name's length as a 32-bit
// little-endian integer, then its UTF-8 bytes) and waits for the one-byte answer, so that the
// hand-over returns only when the running program has taken the file. A name that arrives is
// only ever opened as a chart file.

#include <QObject>
#include <QString>

#include <functional>

#include "io/OpenWithProgram.h"

class QLocalServer;
class QLocalSocket;

namespace ovrel::ui {

// The socket's path: "tarnell.socket" in the user's private socket folder (the runtime folder
// when it is private, else a folder of the user's own in the temporary folder; see
// io/PrivateFolder.h). Empty when there is no such folder: then nothing listens, nothing is
// handed over, and a file is shown by starting the program with it.
QString ChartServerName();

// Hands a file name (made absolute) to the running chart program. False when none is running or
// it did not answer within timeout_ms.
bool HandOverToRunningChart(const QString& file_name, int timeout_ms = 3000);
// True when a chart program is listening.
bool ChartProgramRunning();

// The running chart program's end: for each well-formed file name asks the taker (when one is
// set) whether the program takes it; a name taken is answered and emitted as fileHandedOver, a
// name refused gets no answer, so that the sender shows the file another way.
class TChartHandOverServer : public QObject {
    Q_OBJECT

public:
    explicit TChartHandOverServer(QObject* parent = nullptr);
    ~TChartHandOverServer() override;
    // Starts listening; a socket left behind by a program that ended is replaced. False when
    // another running program already listens (or the socket cannot be made).
    bool Listen(const QString& name = ChartServerName());
    // Decides quickly (the sender waits for the answer): it may only note the name down.
    void SetTaker(std::function<bool(const QString&)> taker) { taker_ = std::move(taker); }

signals:
    void fileHandedOver(const QString& file_name);

private:
    void Accept();
    void Read(QLocalSocket* socket);
    QLocalServer* server_;
    std::function<bool(const QString&)> taker_;
};

// The family programs as the chart export sees them: a running chart program is found by its
// socket and handed the file name; otherwise the program is started with the file name (also
// when the running one went away before it took the name).
class ChartFamilyPrograms : public FamilyPrograms {
public:
    explicit ChartFamilyPrograms(std::string program) : program_(std::move(program)) {}
    std::optional<FamilyInstance> FindRunning(std::string_view title) override;
    void HandOverText(const FamilyInstance& instance, std::string_view text) override;
    bool Start(const std::string& program, const std::string& file_name) override;
    // Whether the last HandOverText reached the program.
    bool HandedOver() const { return handed_over_; }

private:
    std::string program_;
    bool handed_over_ = false;
};

}  // namespace ovrel::ui
