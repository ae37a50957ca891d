// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFrogMenu.h"

#include "assistant/TAssistant.h"

#include <QAction>
#include <QSettings>

namespace {

const QString ReadAloudKey = QStringLiteral("Frog/ReadAloud");
const QString MuteKey = QStringLiteral("Frog/Mute");

// Remembers one choice at once, so that it survives however the program ends.
void Remember(const QString& key, bool value) {
    QSettings settings(TFrogMenu::Organisation, TFrogMenu::Application);
    settings.setValue(key, value);
    settings.sync();
}

} // namespace

TFrogMenu::TFrogMenu(TAssistant& assistant, QWidget* parent)
    : QMenu(parent), FAssistant(assistant) {
    setObjectName(QStringLiteral("FrogMenu"));
    // The name of the menu's window, for screen readers and the window list.
    setWindowTitle(QStringLiteral("Лягушка"));
    ReadAloudItem = addAction(QStringLiteral("Читать вслух"));
    ReadAloudItem->setCheckable(true);
    MuteItem = addAction(QStringLiteral("Без звука"));
    MuteItem->setCheckable(true);

    const QSettings settings(Organisation, Application);
    if (settings.contains(ReadAloudKey))
        FAssistant.SetReadAloud(settings.value(ReadAloudKey).toBool());
    if (settings.contains(MuteKey))
        FAssistant.SetMute(settings.value(MuteKey).toBool());
    ShowState();

    connect(ReadAloudItem, &QAction::triggered, this, [this](bool checked) {
        FAssistant.SetReadAloud(checked);
        Remember(ReadAloudKey, checked);
    });
    connect(MuteItem, &QAction::triggered, this, [this](bool checked) {
        FAssistant.SetMute(checked);
        Remember(MuteKey, checked);
    });
    connect(this, &QMenu::aboutToShow, this, &TFrogMenu::ShowState);
}

void TFrogMenu::ShowState() {
    ReadAloudItem->setChecked(FAssistant.ReadAloud());
    MuteItem->setChecked(FAssistant.Mute());
}
