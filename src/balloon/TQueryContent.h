// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TBalloonContent.h"

#include <array>
#include <optional>

// The query balloon: icon, title and text over a one-line input box, with OK and Cancel; always
// modal. GUI thread.
class TQueryContent : public TBalloonContent {
public:
    explicit TQueryContent(TAssistantBalloon& balloon) : TBalloonContent(balloon) {}

    TBalloonKind Kind() const override { return bkQuery; }
    void BuildButtons() override;
    void Arrange() override;
    void Enter() override;

    // Asks for one line of text: a modal speech balloon with the title, the text and the icon
    // (a null picture: none) over an input box that holds Text, all of it selected, with the
    // focus, and "&OK" and "Cancel" under it. Enter or OK answers the text in the box as it
    // then stands; Esc or Cancel answers nothing. Whatever the balloon showed before is hidden.
    std::optional<QString> QueryDlg(const QString& Title, const QString& Msg, const QString& Text,
                                    const QImage& Picture);

    int QueryButtonWidth() const { return FQueryButtonWidth; }
    // 0 is OK, 1 is Cancel; they live as long as the balloon.
    TOffice97Button* QueryButton(int index) const { return FQueryButtons.at(index); }

private:
    void QueryButtonClick(QObject* Sender);

    int FQueryButtonWidth = 0;
    std::array<TOffice97Button*, 2> FQueryButtons{};
};
