// The automation object over the session bus, as clients see it: the test host program offers
// a document's coil on the test's private bus and the tests talk to it through Qt D-Bus
// connections of their own, one per client.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automation/AutomationServer.h"
#include "automation/DxCoilObject.h"
#include "core/fluids/Psychro.h"
#include "tests/automation/PrivateBus.h"

namespace ovrel::test {

using namespace automation;

// The Solved signals one client received.
class SolvedLog : public QObject {
    Q_OBJECT
public:
    struct Signal {
        double Qt, Qs;
        int CalcState;
    };
    std::vector<Signal> signals_;

public Q_SLOTS:
    void Take(double qt, double qs, int state) { signals_.push_back({qt, qs, state}); }
};

namespace {

const QString kService = QString::fromLatin1(kServiceName);
const QString kPath = QString::fromLatin1(kObjectPath);
const QString kInterface = QString::fromLatin1(kInterfaceName);
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kTestHostInterface = QStringLiteral("org.pellucor.Ovrel.TestHost");

// Runs the event loop until `done` or 10 s have passed.
bool WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// One client: a connection of its own to the session bus.
class Client {
public:
    explicit Client(const QString& name)
        : name_(name), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
    ~Client() { QDBusConnection::disconnectFromBus(name_); }

    QDBusConnection& Bus() { return bus_; }
    QDBusMessage Call(const QString& interface, const QString& member,
                      const QVariantList& args = {}, const QString& path = kPath) {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, path, interface, member);
        m.setArguments(args);
        return bus_.call(m);
    }
    QDBusMessage Set(const QString& name, const QVariant& value) {
        return Call(kProperties, QStringLiteral("Set"),
                    {kInterface, name, QVariant::fromValue(QDBusVariant(value))});
    }
    // The value of a property; a failed read fails the test and gives an invalid value.
    QVariant Get(const QString& name) {
        const QDBusMessage reply = Call(kProperties, QStringLiteral("Get"), {kInterface, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << name.toStdString() << ": " << reply.errorMessage().toStdString();
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant();
    }
    double Number(const QString& name) { return Get(name).toDouble(); }
    QVariantMap All() {
        const QDBusMessage reply = Call(kProperties, QStringLiteral("GetAll"), {kInterface});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.type() == QDBusMessage::ReplyMessage
                   ? qdbus_cast<QVariantMap>(reply.arguments().at(0))
                   : QVariantMap();
    }
    double Solve() {
        const QDBusMessage reply = Call(kInterface, QStringLiteral("Solve"));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toDouble();
    }
    // The user at the window, through the test host.
    QDBusMessage User(const QString& member, const QVariantList& args = {}) {
        return Call(kTestHostInterface, member, args, QStringLiteral("/TestHost"));
    }
    void Listen(SolvedLog& log) {
        ASSERT_TRUE(bus_.connect(kService, kPath, kInterface, QStringLiteral("Solved"), &log,
                                 SLOT(Take(double, double, int))));
    }

private:
    QString name_;
    QDBusConnection bus_;
};

void ExpectOk(const QDBusMessage& reply, const std::string& what) {
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << what << ": " << reply.errorName().toStdString() << " "
        << reply.errorMessage().toStdString();
}

// "property Model s readwrite", "method Solve out d duty", "signal Solved d Qt ...": the
// members of the interface element of an introspection text.
std::vector<std::string> Members(const QString& xml) {
    std::vector<std::string> members;
    QXmlStreamReader r(xml);
    bool inside = false;
    std::string* current = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        auto attr = [&](const char* name) {
            return r.attributes().value(QLatin1String(name)).toString().toStdString();
        };
        const std::string element = r.name().toString().toStdString();
        if (element == "interface" && r.isStartElement()) inside = attr("name") == kInterfaceName;
        if (element == "interface" && r.isEndElement()) inside = false;
        if (!inside || !r.isStartElement()) continue;
        if (element == "property") {
            members.push_back("property " + attr("name") + " " + attr("type") + " " +
                              attr("access"));
        } else if (element == "method" || element == "signal") {
            members.push_back(element + " " + attr("name"));
            current = &members.back();
        } else if (element == "arg" && current) {
            *current += " " + attr("direction") + ":" + attr("type") + ":" + attr("name");
        } else if (element == "annotation") {
            members.push_back("annotation " + attr("name") + "=" + attr("value"));
        }
    }
    std::sort(members.begin(), members.end());
    return members;
}

QString InstalledXml() {
    QFile f(QStringLiteral(OVREL_DBUS_INTERFACE_XML));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << OVREL_DBUS_INTERFACE_XML;
    return QString::fromUtf8(f.readAll());
}

class Automation : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = StartChild(QStringLiteral(OVREL_AUTOMATION_TEST_HOST), {});
        // The name counts only once this case's host owns it: the host of the case before
        // may still hold it while the bus takes in that it has ended.
        ASSERT_TRUE(WaitFor([&] {
            return host_->state() == QProcess::NotRunning ||
                   (host_->state() == QProcess::Running &&
                    static_cast<qint64>(a.Bus().interface()->servicePid(kService).value()) ==
                        host_->processId());
        }));
        ASSERT_EQ(host_->state(), QProcess::Running) << "the test host ended at start";
    }
    void TearDown() override {
        if (host_ && host_->state() == QProcess::Running) {
            a.User(QStringLiteral("Quit"));
            if (!host_->waitForFinished(5000)) host_->kill();
            host_->waitForFinished(5000);
        }
        // The next case's host can take the name only once the bus has let it go.
        EXPECT_TRUE(
            WaitFor([&] { return !a.Bus().interface()->isServiceRegistered(kService).value(); }));
    }

    Client a{QStringLiteral("client-a")};
    Client b{QStringLiteral("client-b")};
    std::unique_ptr<QProcess> host_;
};

TEST_F(Automation, ObjectOffersExactlyTheInstalledInterface) {
    const QDBusMessage reply =
        a.Call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    ExpectOk(reply, "Introspect");
    const std::vector<std::string> installed = Members(InstalledXml());
    EXPECT_EQ(Members(reply.arguments().value(0).toString()), installed);
    EXPECT_EQ(installed.size(), 1u + 13u + 2u);  // the annotation, the properties, Solve, Solved
}

TEST_F(Automation, EveryMemberAnswersWithItsType) {
    // Each property as the installed interface declares it: read with its type; written
    // back where it may be, refused where it is read-only.
    QXmlStreamReader r(InstalledXml());
    int properties = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("property"))
            continue;
        ++properties;
        const QString name = r.attributes().value(QLatin1String("name")).toString();
        const QString type = r.attributes().value(QLatin1String("type")).toString();
        const bool writable =
            r.attributes().value(QLatin1String("access")) == QLatin1String("readwrite");
        const QVariant v = a.Get(name);
        const QMetaType expected = type == QLatin1String("s")   ? QMetaType::fromType<QString>()
                                   : type == QLatin1String("i") ? QMetaType::fromType<int>()
                                                                : QMetaType::fromType<double>();
        EXPECT_EQ(v.metaType(), expected) << name.toStdString();
        const QDBusMessage set = a.Set(name, v);
        if (writable) {
            ExpectOk(set, name.toStdString());
            EXPECT_EQ(a.Get(name), v) << name.toStdString();
        } else {
            EXPECT_EQ(set.errorName(),
                      QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"))
                << name.toStdString();
        }
    }
    EXPECT_EQ(properties, 13);
    EXPECT_EQ(a.All().size(), 13);

    // Puts in base units land as given.
    const QVariant shown = a.User(QStringLiteral("ShowDataCount")).arguments().value(0);
    const struct {
        const char* name;
        QVariant value, read;
    } puts[] = {
        {"Model", QStringLiteral("600 x 900 4r 10f 8c"), QStringLiteral("600 x 900  4r  10f  8c")},
        {"DBon", 26.5, 26.5},
        {"WBon", 18.5, 18.5},
        {"InletAirflow", 1.25, 1.25},
        {"AirFaceVelocity", 2.25, 2.25},
        {"EvapTemp", 4.5, 4.5},
        {"AirMassflow", 1.5, 1.5},
        {"EvapTemp", 3, 3.0},  // a whole number is taken for a double
        {"Method", QStringLiteral("Detailed"), QStringLiteral("Detailed")},
    };
    for (const auto& p : puts) {
        ExpectOk(a.Set(QLatin1String(p.name), p.value), p.name);
        EXPECT_EQ(a.Get(QLatin1String(p.name)), p.read) << p.name;
    }
    EXPECT_NEAR(a.Number(QStringLiteral("AirFaceVelocity")) * 0.54,
                a.Number(QStringLiteral("InletAirflow")), 1e-12);

    const double duty = a.Solve();
    EXPECT_GT(duty, 0);
    EXPECT_EQ(duty, a.Number(QStringLiteral("Qt")));
    EXPECT_LT(a.Number(QStringLiteral("Qs")), duty);
    EXPECT_LT(a.Number(QStringLiteral("DBo")), 26.5);
    EXPECT_LT(a.Number(QStringLiteral("WBo")), 18.5);
    EXPECT_EQ(a.Get(QStringLiteral("CalcState")), QVariant(0));
    // The standard method rates the same coil higher.
    ExpectOk(a.Set(QStringLiteral("Method"), QStringLiteral("Standard")), "Method");
    EXPECT_GT(a.Solve(), duty);
    EXPECT_EQ(a.Get(QStringLiteral("Method")), QVariant(QStringLiteral("Standard")));
    ExpectOk(a.User(QStringLiteral("Modified")), "Modified");
    EXPECT_EQ(a.User(QStringLiteral("Modified")).arguments().value(0), QVariant(false))
        << "client puts do not mark the document modified";
    EXPECT_EQ(a.User(QStringLiteral("ShowDataCount")).arguments().value(0).toInt(),
              shown.toInt() + 2)
        << "the puts of Model and DBon redraw the rows";
}

TEST_F(Automation, FailuresAreErrorsWithTheirText) {
    const QVariantMap before = a.All();
    const struct {
        const char* name;
        QVariant value;
        const char* error;
        const char* message;  // "": any
    } cases[] = {
        {"DBon", 50.0, kInputErrorName, "entering dry bulb 50 is outside -30...45 degC"},
        {"WBon", 40.0, kInputErrorName,
         "entering wet bulb 40 gives 53.4392/40 degC, outside -30...45 degC for each of db and wb"},
        {"EvapTemp", -41.0, kInputErrorName,
         "evaporating temperature -41 is outside -40...15 degC"},
        {"InletAirflow", 0.05, kInputErrorName, "air volume flow 0.05 is outside 0.1...20 m3/s"},
        {"AirFaceVelocity", 12.0, kInputErrorName, "face velocity 12 is outside 0.5...10 m/s"},
        {"AirMassflow", -1.0, kInputErrorName, "air mass flow -1 kg/s is not above 0"},
        {"DBon", QStringLiteral("warm"), "org.freedesktop.DBus.Error.InvalidArgs",
         "DBon takes a number (d), not a value of type s"},
        {"Model", 5, "org.freedesktop.DBus.Error.InvalidArgs",
         "Model takes a text (s), not a value of type i"},
        {"Method", QStringLiteral("Fast"), kInputErrorName,
         "calculation method \"Fast\" is neither \"Standard\" nor \"Detailed\""},
        {"Qt", 1.0, "org.freedesktop.DBus.Error.PropertyReadOnly", "Qt is read-only"},
        {"Duty", 1.0, "org.freedesktop.DBus.Error.UnknownProperty", "no property Duty"},
    };
    for (const auto& c : cases) {
        const QDBusMessage reply = a.Set(QLatin1String(c.name), c.value);
        EXPECT_EQ(reply.errorName().toStdString(), c.error) << c.name;
        EXPECT_EQ(reply.errorMessage().toStdString(), c.message) << c.name;
    }
    EXPECT_EQ(a.All(), before);
    EXPECT_EQ(a.User(QStringLiteral("ShowDataCount")).arguments().value(0), QVariant(0));
}

TEST_F(Automation, RejectedModelIsKeptAsTextAndTheCoilKeepsItsSize) {
    const double duty = a.Solve();
    const QVariantMap before = a.All();
    ExpectOk(a.Set(QStringLiteral("Model"), QStringLiteral("544 x 920 4r")), "Model");
    EXPECT_EQ(a.Get(QStringLiteral("Model")), QVariant(QStringLiteral("544 x 920 4r")));
    for (const char* unchanged : {"Qt", "Qs", "InletAirflow", "AirFaceVelocity", "AirMassflow"})
        EXPECT_EQ(a.Get(QLatin1String(unchanged)), before.value(QLatin1String(unchanged)))
            << unchanged;
    EXPECT_EQ(a.Solve(), duty);  // the same coil is rated again, to the last bit
}

// A Solve with nothing changed answers the same duty to the last bit, in both modes, and so
// does one after another case was solved: every solve starts from the same values.
TEST_F(Automation, SolvingAgainGivesTheSameDuty) {
    for (const int mode : {0, 1}) {
        ExpectOk(a.User(QStringLiteral("SetCalcMode"), {mode}), "SetCalcMode");
        ExpectOk(a.User(QStringLiteral("SetDesignDuty"), {25.0}), "SetDesignDuty");
        const double first = a.Solve();
        EXPECT_EQ(a.Solve(), first) << mode;
        const QVariant model = a.Get(QStringLiteral("Model"));
        const double te = a.Number(QStringLiteral("EvapTemp"));
        ExpectOk(a.Set(QStringLiteral("EvapTemp"), te - 4), "EvapTemp");
        a.Solve();
        ExpectOk(a.Set(QStringLiteral("EvapTemp"), te), "EvapTemp");
        if (mode == 0) ExpectOk(a.Set(QStringLiteral("Model"), model), "Model");
        EXPECT_EQ(a.Solve(), first) << mode;
        EXPECT_EQ(a.Get(QStringLiteral("Model")), model) << mode;
    }
}

TEST_F(Automation, WetBulbPutKeepsTheRelativeHumidity) {
    auto rh = [&] {
        return SetState(101.325, a.Number(QStringLiteral("DBon")), a.Number(QStringLiteral("WBon")),
                        kDbWb)
            .rh;
    };
    const double rh_before = rh(), db_before = a.Number(QStringLiteral("DBon"));
    ExpectOk(a.Set(QStringLiteral("WBon"), 19.0), "WBon");
    EXPECT_DOUBLE_EQ(a.Number(QStringLiteral("WBon")), 19.0);
    EXPECT_GT(a.Number(QStringLiteral("DBon")), db_before + 1);
    EXPECT_NEAR(rh(), rh_before, 1e-9);
}

TEST_F(Automation, TwoClientsSeeEachOthersChanges) {
    SolvedLog seen_by_b;
    b.Listen(seen_by_b);
    ExpectOk(a.Set(QStringLiteral("EvapTemp"), 3.5), "EvapTemp");
    EXPECT_EQ(b.Number(QStringLiteral("EvapTemp")), 3.5);
    ExpectOk(b.Set(QStringLiteral("Model"), QStringLiteral("610 x 1220 6r 12f 16c")), "Model");
    EXPECT_EQ(a.Get(QStringLiteral("Model")), QVariant(QStringLiteral("610 x 1220  6r  12f  16c")));
    const double duty = a.Solve();
    EXPECT_EQ(b.Number(QStringLiteral("Qt")), duty);
    ASSERT_TRUE(WaitFor([&] { return !seen_by_b.signals_.empty(); }));
    EXPECT_EQ(seen_by_b.signals_[0].Qt, duty);
}

TEST_F(Automation, SolveAnswersTheDutyAndCalcStateTellsHowItEnded) {
    SolvedLog log;
    a.Listen(log);
    // "Cooling Duty": the coil as it is.
    const double duty = a.Solve();
    EXPECT_EQ(duty, a.Number(QStringLiteral("Qt")));
    EXPECT_EQ(a.Get(QStringLiteral("CalcState")), QVariant(0));
    ASSERT_TRUE(WaitFor([&] { return log.signals_.size() == 1; }));
    EXPECT_EQ(log.signals_[0].Qt, duty);
    EXPECT_EQ(log.signals_[0].Qs, a.Number(QStringLiteral("Qs")));
    EXPECT_EQ(log.signals_[0].CalcState, 0);

    // "Coil Size": the window's Solve sizes the coil for the design duty first.
    ExpectOk(a.User(QStringLiteral("SetCalcMode"), {1}), "SetCalcMode");
    ExpectOk(a.User(QStringLiteral("SetDesignDuty"), {35.0}), "SetDesignDuty");
    EXPECT_NEAR(a.Solve(), 35, 0.1);
    EXPECT_NE(a.Get(QStringLiteral("Model")), QVariant(QStringLiteral("544 x 920  4r  12f  7c")));
    EXPECT_EQ(a.Get(QStringLiteral("CalcState")), QVariant(0));

    // A failure inside the solve is the window's ("Data Error..."): the call still succeeds
    // and answers the coil's duty as it stands; no Solved is sent for it.
    ExpectOk(a.User(QStringLiteral("SetCalcMode"), {0}), "SetCalcMode");
    ExpectOk(a.User(QStringLiteral("BreakAirflow")), "BreakAirflow");
    const QDBusMessage reply = a.Call(kInterface, QStringLiteral("Solve"));
    ExpectOk(reply, "Solve");
    EXPECT_EQ(reply.arguments().value(0).toDouble(), a.Number(QStringLiteral("Qt")));
    EXPECT_EQ(a.User(QStringLiteral("Status")).arguments().value(0),
              QVariant(QStringLiteral("Data Error...")));
    EXPECT_EQ(a.Call(kInterface, QStringLiteral("Solve"), {1.0}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.signals_.size(), 2u);
}

TEST_F(Automation, SolvedIsSentForTheUsersSolveToo) {
    SolvedLog log;
    a.Listen(log);
    ExpectOk(a.User(QStringLiteral("UserSolve")), "UserSolve");
    ASSERT_TRUE(WaitFor([&] { return log.signals_.size() == 1; }));
    EXPECT_EQ(log.signals_[0].Qt, a.Number(QStringLiteral("Qt")));
    EXPECT_EQ(log.signals_[0].Qs, a.Number(QStringLiteral("Qs")));
    EXPECT_EQ(log.signals_[0].CalcState, 0);
}

// The duties of a case set by a client and those `ovrel-cli rate` gives for the same inputs.
TEST_F(Automation, DutiesAreThoseOfTheCommandLine) {
    const struct {
        const char* model;
        double db, wb, airflow, te;
    } cases[] = {
        {"544 x 920 4r 12f 7c", 25, 17, 1.25, 6},
        {"600 x 900 4r 10f 8c", 27, 19, 1.2, 4},
        {"914 x 1830 6r 14f 24c", 32, 22, 4.5, 2},
    };
    for (const auto& c : cases) {
        ExpectOk(a.Set(QStringLiteral("Model"), QLatin1String(c.model)), c.model);
        ExpectOk(a.Set(QStringLiteral("DBon"), c.db), c.model);
        ExpectOk(a.Set(QStringLiteral("WBon"), c.wb), c.model);
        ExpectOk(a.Set(QStringLiteral("InletAirflow"), c.airflow), c.model);
        ExpectOk(a.Set(QStringLiteral("EvapTemp"), c.te), c.model);
        const double duty = a.Solve();
        // The wet bulb put kept the humidity, so the entering air is what the client reads.
        const QString air = QStringLiteral("%1/%2")
                                .arg(a.Number(QStringLiteral("DBon")), 0, 'g', 17)
                                .arg(a.Number(QStringLiteral("WBon")), 0, 'g', 17);
        QProcess cli;
        cli.start(QStringLiteral(OVREL_CLI),
                  {QStringLiteral("rate"), QStringLiteral("--model"), QLatin1String(c.model),
                   QStringLiteral("--air-on"), air, QStringLiteral("--volume"),
                   QString::number(c.airflow, 'g', 17), QStringLiteral("--evap"),
                   QString::number(c.te, 'g', 17), QStringLiteral("--json")});
        ASSERT_TRUE(cli.waitForFinished(30000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const QJsonObject rating = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        EXPECT_EQ(rating.value(QStringLiteral("CalcState")).toInt(-1), 0) << c.model;
        EXPECT_EQ(a.Get(QStringLiteral("CalcState")), QVariant(0)) << c.model;
        // Both start from the same values: the same duty to the last bit.
        EXPECT_EQ(duty, rating.value(QStringLiteral("Qt")).toDouble()) << c.model;
        EXPECT_NEAR(a.Number(QStringLiteral("Qs")), rating.value(QStringLiteral("Qs")).toDouble(),
                    1e-4)
            << c.model;
        const QJsonObject off = rating.value(QStringLiteral("AirOff")).toObject();
        EXPECT_NEAR(a.Number(QStringLiteral("DBo")), off.value(QStringLiteral("db")).toDouble(),
                    1e-4)
            << c.model;
        EXPECT_NEAR(a.Number(QStringLiteral("WBo")), off.value(QStringLiteral("wb")).toDouble(),
                    1e-4)
            << c.model;
    }
}

// The test host's socket inodes and those of the network sockets of its network namespace.
std::set<std::string> Sockets(const std::string& pid) {
    std::set<std::string> inodes;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + pid + "/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}
std::set<std::string> NetworkSockets(const std::string& pid) {
    std::set<std::string> inodes;
    for (const char* table : {"tcp", "tcp6", "udp", "udp6", "raw", "raw6"}) {
        std::ifstream in("/proc/" + pid + "/net/" + table);
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string field;
            for (int i = 0; i < 10 && fields >> field; ++i) {
            }
            inodes.insert(field);  // the tenth column
        }
    }
    return inodes;
}

TEST_F(Automation, OnlyTheSessionBusIsUsed) {
    const std::string pid = std::to_string(a.Bus().interface()->servicePid(kService).value());
    const std::set<std::string> mine = Sockets(pid);
    EXPECT_FALSE(mine.empty()) << "the bus connection is a socket";
    for (const std::string& inode : NetworkSockets(pid))
        EXPECT_EQ(mine.count(inode), 0u) << "network socket " << inode;
}

// Starting the program by a client's first call: no host runs until the call.
class Activation : public ::testing::Test {
protected:
    static int Run(const QString& argument) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(OVREL_AUTOMATION_TEST_HOST), {argument});
        return p.waitForFinished(10000) ? p.exitCode() : -1;
    }
    Client client{QStringLiteral("client")};
};

TEST_F(Activation, RegServerLetsTheFirstCallStartTheProgram) {
    const std::string file = PrivateBus::DataHome() + "/dbus-1/services/org.pellucor.Ovrel.service";
    ASSERT_EQ(Run(QStringLiteral("--regserver")), 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(client.Get(QStringLiteral("Model")),
              QVariant(QStringLiteral("544 x 920  4r  12f  7c")));

    // Started with "--automation".
    const uint pid = client.Bus().interface()->servicePid(kService).value();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cmdline.readAll().split('\0').contains("--automation"));

    ExpectOk(client.User(QStringLiteral("Quit")), "Quit");
    ASSERT_TRUE(
        WaitFor([&] { return !client.Bus().interface()->isServiceRegistered(kService).value(); }));
    ASSERT_EQ(Run(QStringLiteral("--unregserver")), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    const QDBusMessage reply = client.Call(kInterface, QStringLiteral("Solve"));
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
}

}  // namespace
}  // namespace ovrel::test

#include "AutomationBusTest.moc"
