// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/TUserSettings.h"
#include "l10n/Language.h"

#include <QMenu>

class QAction;
class TAssistant;

// The frog's right-click menu: "Читать вслух" switches the reading of its balloons aloud and
// "Без звука" silences it; "Язык" chooses the game's language for the windows opened after it;
// "Успехи…" is for the grown-ups, and its owner opens the window. The choices are remembered
// between runs in the user's settings (organisation "Kvadrel", application "kvadrel":
// Frog/ReadAloud, Frog/Mute and Frog/Language) and given to the frog when the menu is made;
// until the child has chosen, the frog's own settings stand.
//
// Lives on the GUI thread.
class TFrogMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr const char* Organisation = "Kvadrel";
    static constexpr const char* Application = "kvadrel";

    TFrogMenu(TAssistant& assistant, QWidget* parent);

    QAction* ReadAloudItem;
    QAction* MuteItem;
    QMenu* LanguageMenu;
    QAction* RussianItem;
    QAction* EnglishItem;
    QAction* ProgressItem;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowState();
    void ShowTexts();
    void ChooseLanguage(TLanguage language);

    TAssistant& FAssistant;
    TUserSettings FSettings;
};
