#include "ui/chart/ChartHandOver.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdint>
#include <unistd.h>

#include "io/Folders.h"
#include "io/PrivateFolder.h"

namespace ovrel::ui {

namespace {

constexpr int kLengthBytes = 4;
constexpr std::uint32_t kLongestName = 64 * 1024;
constexpr char kTaken = '\x01';
constexpr int kProbeMs = 500;

QLocalSocket* Connect(const QString& name, int timeout_ms) {
    if (name.isEmpty()) return nullptr;
    auto* socket = new QLocalSocket;
    socket->connectToServer(name);
    if (!socket->waitForConnected(timeout_ms)) {
        delete socket;
        return nullptr;
    }
    return socket;
}

}  // namespace

QString ChartServerName() {
    const std::string program(kChartProgramName);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const auto folder = SocketFolder(runtime.isNull() ? nullptr : runtime.constData(),
                                     QDir::tempPath().toStdString(), program, getuid());
    if (!folder) return {};
    return QDir(QString::fromStdString(*folder)).filePath(QString::fromStdString(program) + QStringLiteral(".socket"));
}

bool ChartProgramRunning() {
    QLocalSocket* socket = Connect(ChartServerName(), kProbeMs);
    if (!socket) return false;
    socket->disconnectFromServer();
    delete socket;
    return true;
}

bool HandOverToRunningChart(const QString& file_name, int timeout_ms) {
    QLocalSocket* socket = Connect(ChartServerName(), timeout_ms);
    if (!socket) return false;
    const QByteArray name = QFileInfo(file_name).absoluteFilePath().toUtf8();
    const std::string block = HandOverBlock(std::string_view(name.constData(), static_cast<size_t>(name.size())));
    socket->write(block.data(), static_cast<qint64>(block.size()));
    bool taken = socket->waitForBytesWritten(timeout_ms);
    taken = taken && (socket->bytesAvailable() > 0 || socket->waitForReadyRead(timeout_ms));
    taken = taken && socket->read(1) == QByteArray(1, kTaken);
    socket->disconnectFromServer();
    delete socket;
    return taken;
}

TChartHandOverServer::TChartHandOverServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TChartHandOverServer::Accept);
}

TChartHandOverServer::~TChartHandOverServer() = default;

bool TChartHandOverServer::Listen(const QString& name) {
    if (name.isEmpty()) return false;  // no private folder: nobody can hand over
    // A program that answers is running; a socket nobody answers was left behind.
    if (QLocalSocket* other = Connect(name, kProbeMs)) {
        delete other;
        return false;
    }
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void TChartHandOverServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0) Read(socket);
    }
}

void TChartHandOverServer::Read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kLengthBytes) return;
    const QByteArray head = socket->peek(kLengthBytes);
    std::uint32_t n = 0;
    for (int i = 0; i < kLengthBytes; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(head[i])) << (8 * i);
    if (n == 0 || n > kLongestName) {  // not a file name: refused
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kLengthBytes + static_cast<qint64>(n)) return;
    socket->read(kLengthBytes);
    const QByteArray bytes = socket->read(n);
    const QString name = QString::fromUtf8(bytes);
    if (bytes.contains('\0') || !QFileInfo(name).isAbsolute()) {
        socket->abort();
        return;
    }
    if (taker_ && !taker_(name)) {  // refused: no answer
        socket->abort();
        return;
    }
    socket->write(QByteArray(1, kTaken));
    socket->flush();
    emit fileHandedOver(name);
}

std::optional<FamilyInstance> ChartFamilyPrograms::FindRunning(std::string_view title) {
    if (title != kChartProgramName || !ChartProgramRunning()) return std::nullopt;
    return FamilyInstance{0, std::string(title)};
}

void ChartFamilyPrograms::HandOverText(const FamilyInstance&, std::string_view text) {
    handed_over_ = HandOverToRunningChart(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!handed_over_ && !program_.empty()) Start(program_, std::string(text));
}

bool ChartFamilyPrograms::Start(const std::string& program, const std::string& file_name) {
    return LocalFamilyPrograms().Start(program, file_name);
}

}  // namespace ovrel::ui
