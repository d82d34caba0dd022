#include "automation/AutomationServer.h"

#include <QDBusError>

#include "automation/DxCoilObject.h"

namespace ovrel::automation {

AutomationServer::AutomationServer(AutomationHost& host)
    : object_(std::make_unique<DxCoilObject>(host)) {}

AutomationServer::~AutomationServer() {
    Stop();
}

QString AutomationServer::Start(const QDBusConnection& bus) {
    Stop();
    bus_ = bus;
    if (!bus_->isConnected()) {
        const QString why = bus_->lastError().message();
        return QStringLiteral("no session bus") + (why.isEmpty() ? QString() : ": " + why);
    }
    if (!bus_->registerVirtualObject(QString::fromLatin1(kObjectPath), object_.get()))
        return QStringLiteral("the object path %1 is in use on the session bus")
            .arg(QString::fromLatin1(kObjectPath));
    object_registered_ = true;
    object_->SetConnection(bus_);
    if (!bus_->registerService(QString::fromLatin1(kServiceName))) {
        Stop();
        return QStringLiteral("the name %1 is held by another program on the session bus")
            .arg(QString::fromLatin1(kServiceName));
    }
    started_ = true;
    return {};
}

void AutomationServer::Stop() {
    if (started_) bus_->unregisterService(QString::fromLatin1(kServiceName));
    if (object_registered_) {
        object_->SetConnection(std::nullopt);
        bus_->unregisterObject(QString::fromLatin1(kObjectPath));
    }
    started_ = object_registered_ = false;
}

}  // namespace ovrel::automation
