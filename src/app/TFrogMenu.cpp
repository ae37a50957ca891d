// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFrogMenu.h"

#include "assistant/TAssistant.h"
#include "stage/TAssistantStage.h"
#include "widgets/TAnnouncer.h"

#include <QAction>

namespace {

const QString ReadAloudKey = QStringLiteral("Frog/ReadAloud");
const QString MuteKey = QStringLiteral("Frog/Mute");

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
    addSeparator();
    ProgressItem = addAction(QStringLiteral("Успехи…"));

    if (const std::optional<bool> readAloud = FSettings.ReadBool(ReadAloudKey))
        FAssistant.SetReadAloud(*readAloud);
    if (const std::optional<bool> mute = FSettings.ReadBool(MuteKey))
        FAssistant.SetMute(*mute);
    ShowState();

    connect(ReadAloudItem, &QAction::triggered, this, [this](bool checked) {
        FAssistant.Voice().ChooseReadAloud(checked);
        FSettings.WriteBool(ReadAloudKey, checked);
    });
    connect(MuteItem, &QAction::triggered, this, [this](bool checked) {
        FAssistant.SetMute(checked);
        FSettings.WriteBool(MuteKey, checked);
    });
    connect(this, &QMenu::aboutToShow, this, &TFrogMenu::ShowState);
    // Opened with the mouse no item is chosen yet, and a screen reader would say nothing until
    // an arrow chooses one: it is told what the menu holds.
    connect(this, &QMenu::aboutToShow, this, [this] {
        QStringList items;
        for (const QAction* action : actions())
            if (!action->isSeparator())
                items << action->text();
        TAnnouncer::Say(FAssistant.Stage(), windowTitle() + ": " + items.join(", "));
    });
}

void TFrogMenu::ShowState() {
    // What the frog does now: a screen reader may have silenced it.
    ReadAloudItem->setChecked(FAssistant.Voice().ReadsAloud());
    MuteItem->setChecked(FAssistant.Mute());
}
