#pragma once
// The coil automation object as the session bus sees it: the members of TDxCoil as the
// properties and the Solve method of the interface described in org.pellucor.Ovrel.DxCoil.xml,
// and its Solved signal after every solve of the document, whether a client or the user asked
// for it. A member that fails answers the client with a D-Bus error whose message is the
// failure's text and shows nothing on screen; Solve never fails.
//
// The object answers its messages itself (property reads and writes included), so that every
// failure reaches the client with its own text. Calls come from the bus connection's thread
// to the thread of this object, the main window's, through its event loop: each runs between
// two user actions and needs no lock.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QVariant>

#include <exception>
#include <optional>
#include <string_view>

#include "automation/DxCoil.h"
#include "core/coil/DocumentObserver.h"

namespace ovrel::automation {

// D-Bus error names of the failures a member can meet.
inline constexpr const char* kInputErrorName = "org.pellucor.Ovrel.Error.Input";
inline constexpr const char* kDataErrorName = "org.pellucor.Ovrel.Error.Data";
inline constexpr const char* kBusyErrorName = "org.pellucor.Ovrel.Error.Busy";
inline constexpr const char* kFailedErrorName = "org.pellucor.Ovrel.Error.Failed";
// The error name for a failure: Input for a refused value, Data for an arithmetic failure,
// Busy for a put while a window waits for the user, Failed for anything else.
const char* ErrorNameOf(const std::exception& e);

// The introspection XML of the interface (the <interface> element of the installed file).
QString InterfaceXml();

class DxCoilObject : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit DxCoilObject(AutomationHost& host, QObject* parent = nullptr);
    ~DxCoilObject() override;

    // The connection the Solved signal goes out on (the one the object is registered on);
    // none: the signal is not sent.
    void SetConnection(std::optional<QDBusConnection> bus) { bus_ = std::move(bus); }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // Tells of the document's solves.
    class SolveWatcher : public DocumentObserver {
    public:
        explicit SolveWatcher(DxCoilObject& owner) : owner_(owner) {}
        void Solved(const TCoilDocument& doc, std::uint8_t state) override;

    private:
        DxCoilObject& owner_;
    };

    QDBusMessage Get(const QDBusMessage& message);
    QDBusMessage Set(const QDBusMessage& message);
    QDBusMessage GetAll(const QDBusMessage& message);

    AutomationHost& host_;
    TDxCoil coil_;
    SolveWatcher watcher_;
    std::optional<QDBusConnection> bus_;
};

}  // namespace ovrel::automation
