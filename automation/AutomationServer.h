#pragma once
// The automation object offered on the session bus of the user who runs the program: one
// object at kObjectPath under the well-known name kServiceName, implementing kInterfaceName.
// Only that bus is used; nothing listens on a network socket. A second copy of the program
// finds the name taken and runs without automation; clients keep talking to the first.

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>

#include "automation/AutomationHost.h"

namespace ovrel::automation {

class DxCoilObject;

inline constexpr const char* kServiceName = "org.pellucor.Ovrel";
inline constexpr const char* kObjectPath = "/org/pellucor/Ovrel/DxCoil";
inline constexpr const char* kInterfaceName = "org.pellucor.Ovrel.DxCoil";

class AutomationServer {
public:
    // The object on the host's document; nothing is offered before Start.
    explicit AutomationServer(AutomationHost& host);
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Registers the object on the bus, then claims the well-known name (a client waiting
    // for the program to start finds the object as soon as the name is there). Returns ""
    // when both worked, else why not (no session bus, the name held by another program); the
    // program then runs on without automation.
    QString Start(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Gives the name back and removes the object from the bus (also done on destruction).
    void Stop();
    bool Started() const { return started_; }

    DxCoilObject& Object() { return *object_; }

private:
    std::optional<QDBusConnection> bus_;  // the bus of the last Start
    std::unique_ptr<DxCoilObject> object_;
    bool object_registered_ = false;
    bool started_ = false;
};

}  // namespace ovrel::automation
