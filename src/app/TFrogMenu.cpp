// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFrogMenu.h"

#include "assistant/TAssistant.h"
#include "l10n/TTranslations.h"
#include "stage/TAssistantStage.h"
#include "widgets/TAnnouncer.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>

namespace {

const QString ReadAloudKey = QStringLiteral("Frog/ReadAloud");
const QString MuteKey = QStringLiteral("Frog/Mute");

} // namespace

TFrogMenu::TFrogMenu(TAssistant& assistant, QWidget* parent)
    : QMenu(parent), FAssistant(assistant) {
    setObjectName(QStringLiteral("FrogMenu"));
    ReadAloudItem = addAction(QString());
    ReadAloudItem->setCheckable(true);
    MuteItem = addAction(QString());
    MuteItem->setCheckable(true);
    LanguageMenu = addMenu(QString());
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    // Each language is named in itself, so that its reader finds it whatever the menu speaks.
    RussianItem = LanguageMenu->addAction(QStringLiteral("Русский"));
    EnglishItem = LanguageMenu->addAction(QStringLiteral("English"));
    auto* languages = new QActionGroup(this);
    for (QAction* item : {RussianItem, EnglishItem}) {
        item->setCheckable(true);
        languages->addAction(item);
    }
    addSeparator();
    ProgressItem = addAction(QString());
    ShowTexts();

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
    connect(RussianItem, &QAction::triggered, this, [this] { ChooseLanguage(TLanguage::Russian); });
    connect(EnglishItem, &QAction::triggered, this, [this] { ChooseLanguage(TLanguage::English); });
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
    (TTranslations::InUse() == TLanguage::English ? EnglishItem : RussianItem)->setChecked(true);
}

void TFrogMenu::ShowTexts() {
    // The name of the menu's window, for screen readers and the window list.
    setWindowTitle(tr("Лягушка"));
    ReadAloudItem->setText(tr("Читать вслух"));
    MuteItem->setText(tr("Без звука"));
    LanguageMenu->setTitle(tr("Язык"));
    ProgressItem->setText(tr("Успехи…"));
}

void TFrogMenu::changeEvent(QEvent* event) {
    QMenu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
}

void TFrogMenu::ChooseLanguage(TLanguage language) {
    FSettings.WriteText(QLatin1String(LanguageKey), LanguageCode(language));
    if (language != TTranslations::InUse())
        TTranslations::Use(language);
}
