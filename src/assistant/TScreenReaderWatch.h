// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QDBusMessage;

// Whether a screen reader runs, as the desktop's accessibility bus tells it: AT-SPI's
// ScreenReaderEnabled, a property (interface org.a11y.Status) of the bus launcher org.a11y.Bus
// at /org/a11y/bus on the session bus, which a screen reader sets as it starts and clears as
// it ends. Start asks for it without waiting for the answer, and hears of every change and of a
// launcher that comes later; it never starts a launcher itself. Without a session bus or a
// launcher no screen reader runs.
//
// The first call to the session bus connects to it, so Start is for after the first window is
// on the screen. Lives on the GUI thread; OnChange is raised there.
class TScreenReaderWatch : public QObject {
    Q_OBJECT
public:
    explicit TScreenReaderWatch(QObject* parent = nullptr);

    void Start();
    bool Running() const { return FRunning; }
    // Raised when Running changes.
    std::function<void(bool running)> OnChange;

private slots:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void Ask();
    void Answered(const QDBusMessage& reply);
    void SetRunning(bool value);

    bool FStarted = false;
    bool FRunning = false;
};
