#include "automation/DxCoilObject.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QVariantMap>

#include <array>

#include "automation/AutomationServer.h"
#include "core/coil/CoilDocument.h"
#include "io/Error.h"

namespace ovrel::automation {

// The interface's introspection XML, from org.pellucor.Ovrel.DxCoil.xml (generated source).
extern const char* const kIntrospectionXml;

namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// One property of the interface: its name, its D-Bus type and how it is read and written
// (no writer: read-only). A writer gets a value of the property's type.
struct PropertyDef {
    const char* Name;
    const char* Signature;
    QVariant (*Read)(TDxCoil& coil);
    void (*Write)(TDxCoil& coil, const QVariant& value);
};

// clang-format off
const std::array<PropertyDef, 13> kProperties = {{
    {"Model", "s", [](TDxCoil& c) { return QVariant(QString::fromStdString(c.Model())); },
     [](TDxCoil& c, const QVariant& v) { c.SetModel(v.toString().toStdString()); }},
    {"DBon", "d", [](TDxCoil& c) { return QVariant(c.DBon()); },
     [](TDxCoil& c, const QVariant& v) { c.SetDBon(v.toDouble()); }},
    {"WBon", "d", [](TDxCoil& c) { return QVariant(c.WBon()); },
     [](TDxCoil& c, const QVariant& v) { c.SetWBon(v.toDouble()); }},
    {"InletAirflow", "d", [](TDxCoil& c) { return QVariant(c.InletAirflow()); },
     [](TDxCoil& c, const QVariant& v) { c.SetInletAirflow(v.toDouble()); }},
    {"AirFaceVelocity", "d", [](TDxCoil& c) { return QVariant(c.AirFaceVelocity()); },
     [](TDxCoil& c, const QVariant& v) { c.SetAirFaceVelocity(v.toDouble()); }},
    {"EvapTemp", "d", [](TDxCoil& c) { return QVariant(c.EvapTemp()); },
     [](TDxCoil& c, const QVariant& v) { c.SetEvapTemp(v.toDouble()); }},
    {"AirMassflow", "d", [](TDxCoil& c) { return QVariant(c.AirMassflow()); },
     [](TDxCoil& c, const QVariant& v) { c.SetAirMassflow(v.toDouble()); }},
    {"Method", "s", [](TDxCoil& c) { return QVariant(QString::fromStdString(c.Method())); },
     [](TDxCoil& c, const QVariant& v) { c.SetMethod(v.toString().toStdString()); }},
    {"Qs", "d", [](TDxCoil& c) { return QVariant(c.Qs()); }, nullptr},
    {"Qt", "d", [](TDxCoil& c) { return QVariant(c.Qt()); }, nullptr},
    {"DBo", "d", [](TDxCoil& c) { return QVariant(c.DBo()); }, nullptr},
    {"WBo", "d", [](TDxCoil& c) { return QVariant(c.WBo()); }, nullptr},
    {"CalcState", "i", [](TDxCoil& c) { return QVariant(static_cast<int>(c.CalcState())); },
     nullptr},
}};
// clang-format on

const PropertyDef* FindProperty(const QString& name) {
    for (const PropertyDef& p : kProperties)
        if (name == QLatin1String(p.Name)) return &p;
    return nullptr;
}

// Whether a value given for a property of that type can be taken: a text for "s"; a number of
// any D-Bus numeric type for "d", as automation clients pass whole numbers too.
bool Accepts(std::string_view signature, const QVariant& v) {
    const int type = v.metaType().id();
    if (signature == "s") return type == QMetaType::QString;
    switch (type) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

QDBusMessage ErrorReply(const QDBusMessage& message, const std::exception& e) {
    return message.createErrorReply(QString::fromLatin1(ErrorNameOf(e)),
                                    QString::fromStdString(e.what()));
}

// Our interface, or none named (a client may leave it out).
bool OurInterface(const QString& name) {
    return name.isEmpty() || name == QLatin1String(kInterfaceName);
}

// The property a Get or Set names (interface, property), or none with the error reply in
// `error`.
const PropertyDef* FindMember(const QDBusMessage& message, QDBusMessage& error) {
    const QString interface = message.arguments().at(0).toString();
    const QString name = message.arguments().at(1).toString();
    if (!OurInterface(interface)) {
        error = message.createErrorReply(QDBusError::UnknownInterface,
                                         QStringLiteral("no interface %1").arg(interface));
        return nullptr;
    }
    const PropertyDef* p = FindProperty(name);
    if (!p)
        error = message.createErrorReply(QDBusError::UnknownProperty,
                                         QStringLiteral("no property %1").arg(name));
    return p;
}

}  // namespace

const char* ErrorNameOf(const std::exception& e) {
    if (dynamic_cast<const InputError*>(&e)) return kInputErrorName;
    if (dynamic_cast<const DataError*>(&e)) return kDataErrorName;
    if (dynamic_cast<const BusyError*>(&e)) return kBusyErrorName;
    return kFailedErrorName;
}

QString InterfaceXml() {
    const QString xml = QString::fromUtf8(kIntrospectionXml);
    const qsizetype begin = xml.indexOf(QLatin1String("<interface"));
    const QLatin1String end("</interface>");
    return xml.mid(begin, xml.indexOf(end, begin) + end.size() - begin) + QLatin1Char('\n');
}

DxCoilObject::DxCoilObject(AutomationHost& host, QObject* parent)
    : QDBusVirtualObject(parent), host_(host), coil_(host), watcher_(*this) {
    host_.Document().AddObserver(&watcher_);
}

DxCoilObject::~DxCoilObject() {
    host_.Document().RemoveObserver(&watcher_);
}

void DxCoilObject::SolveWatcher::Solved(const TCoilDocument& doc, std::uint8_t state) {
    if (!owner_.bus_) return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                   QString::fromLatin1(kInterfaceName), QStringLiteral("Solved"));
    signal << doc.Coil().Qt << doc.Coil().Qs << static_cast<int>(state);
    owner_.bus_->send(signal);
}

QString DxCoilObject::introspect(const QString&) const {
    return InterfaceXml();
}

bool DxCoilObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QString member = message.member();
    QDBusMessage reply;
    if (message.interface() == QLatin1String(kPropertiesInterface)) {
        if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss"))
            reply = Get(message);
        else if (member == QLatin1String("Set") && message.signature() == QLatin1String("ssv"))
            reply = Set(message);
        else if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s"))
            reply = GetAll(message);
        else
            reply = message.createErrorReply(
                QDBusError::UnknownMethod,
                QStringLiteral("no method %1(%2) of %3")
                    .arg(member, message.signature(), QLatin1String(kPropertiesInterface)));
    } else if (OurInterface(message.interface()) && member == QLatin1String("Solve")) {
        if (!message.signature().isEmpty())
            reply = message.createErrorReply(QDBusError::InvalidArgs,
                                             QStringLiteral("Solve takes no arguments"));
        else
            reply = message.createReply(coil_.Solve());
    } else {
        return false;  // introspection, and the bus's answer to anything unknown
    }
    if (message.isReplyRequired()) connection.send(reply);
    return true;
}

QDBusMessage DxCoilObject::Get(const QDBusMessage& message) {
    QDBusMessage error;
    const PropertyDef* p = FindMember(message, error);
    if (!p) return error;
    try {
        return message.createReply(QVariant::fromValue(QDBusVariant(p->Read(coil_))));
    } catch (const std::exception& e) {
        return ErrorReply(message, e);
    }
}

QDBusMessage DxCoilObject::Set(const QDBusMessage& message) {
    QDBusMessage error;
    const PropertyDef* p = FindMember(message, error);
    if (!p) return error;
    const QString name = QLatin1String(p->Name);
    const QVariant value = qvariant_cast<QDBusVariant>(message.arguments().at(2)).variant();
    if (!p->Write)
        return message.createErrorReply(QDBusError::PropertyReadOnly,
                                        QStringLiteral("%1 is read-only").arg(name));
    if (!Accepts(p->Signature, value))
        return message.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes %2, not a value of type %3")
                .arg(name,
                     std::string_view(p->Signature) == "s" ? QStringLiteral("a text (s)")
                                                           : QStringLiteral("a number (d)"),
                     QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()))));
    try {
        p->Write(coil_, value);
        return message.createReply();
    } catch (const std::exception& e) {
        return ErrorReply(message, e);
    }
}

QDBusMessage DxCoilObject::GetAll(const QDBusMessage& message) {
    const QString interface = message.arguments().at(0).toString();
    if (!OurInterface(interface))
        return message.createErrorReply(QDBusError::UnknownInterface,
                                        QStringLiteral("no interface %1").arg(interface));
    QVariantMap values;
    try {
        for (const PropertyDef& p : kProperties)
            values.insert(QLatin1String(p.Name), p.Read(coil_));
    } catch (const std::exception& e) {
        return ErrorReply(message, e);
    }
    return message.createReply(QVariant::fromValue(values));
}

}  // namespace ovrel::automation
