// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/TScreenReaderWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <utility>

namespace {
// The address of one property: the service, object and interface to call, and the interface and
// name handed to the call as its arguments.
const QString Service = QStringLiteral("org.a11y.Bus");
const QString Path = QStringLiteral("/org/a11y/bus");
const QString Status = QStringLiteral("org.a11y.Status");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString Enabled = QStringLiteral("ScreenReaderEnabled");
} // namespace

TScreenReaderWatch::TScreenReaderWatch(QObject* parent) : QObject(parent) {}

void TScreenReaderWatch::Start() {
    // A second Start does nothing, so the signals are never connected twice. The flag is set
    // before the bus is checked, so a Start that found no session bus is not tried again either.
    if (std::exchange(FStarted, true))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Connected before the first Ask, so a change made while the answer is on its way is still
    // heard.
    bus.connect(Service, Path, Properties, QStringLiteral("PropertiesChanged"), this,
                SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
    // A launcher started later (the desktop's first screen reader) is asked anew; one that
    // ends takes its screen reader with it.
    auto* service =
        new QDBusServiceWatcher(Service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(service, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                // An empty new owner means the name has left the bus.
                if (owner.isEmpty())
                    SetRunning(false);
                else
                    Ask();
            });
    Ask();
}

void TScreenReaderWatch::Ask() {
    QDBusMessage get =
        QDBusMessage::createMethodCall(Service, Path, Properties, QStringLiteral("Get"));
    get << Status << Enabled;
    // Asking must not start a launcher where the desktop has none.
    get.setAutoStartService(false);
    // As a child of this object the watcher goes with it, so no answer reaches a watch that is
    // gone.
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                // Deleted later, as the watcher is still raising its own signal here.
                call->deleteLater();
                Answered(call->reply());
            });
}

void TScreenReaderWatch::Answered(const QDBusMessage& reply) {
    // An error, such as no launcher owning the name, leaves the last known state as it was.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    // Get wraps the value in a D-Bus variant, which is taken off before the bool can be read.
    SetRunning(qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool());
}

void TScreenReaderWatch::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated) {
    if (interface != Status)
        return;
    // An invalidated property is named without its new value, so that has to be asked for.
    if (changed.contains(Enabled))
        SetRunning(changed.value(Enabled).toBool());
    else if (invalidated.contains(Enabled))
        Ask();
}

void TScreenReaderWatch::SetRunning(bool value) {
    if (value == FRunning)
        return;
    // Stored before OnChange, so a handler that reads Running sees the new value.
    FRunning = value;
    if (OnChange)
        OnChange(value);
}
