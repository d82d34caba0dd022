#include "tests/automation/PrivateBus.h"

#include <sys/prctl.h>

#include <csignal>
#include <filesystem>

namespace ovrel::test {

namespace {
std::string g_data_home;
}

std::unique_ptr<QProcess> StartChild(const QString& program, const QStringList& arguments) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(program);
    p->setArguments(arguments);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    p->start();
    return p;
}

std::string PrivateBus::DataHome() {
    return g_data_home;
}

void PrivateBus::SetUp() {
    dir_ = std::make_unique<TempDir>();
    g_data_home = *dir_ / "share";
    std::filesystem::create_directories(g_data_home + "/dbus-1/services");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(g_data_home));
    daemon_ = StartChild(QStringLiteral("dbus-daemon"),
                         {QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon_->waitForStarted(10000)) << "dbus-daemon did not start (scripts/setup)";
    QByteArray address;
    while (!address.contains('\n') && daemon_->waitForReadyRead(10000))
        address += daemon_->readAllStandardOutput();
    address = address.trimmed();
    ASSERT_FALSE(address.isEmpty()) << "dbus-daemon gave no address";
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void PrivateBus::TearDown() {
    if (daemon_) {
        daemon_->terminate();
        daemon_->waitForFinished(5000);
    }
    daemon_.reset();
    dir_.reset();
}

}  // namespace ovrel::test
