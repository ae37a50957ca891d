// SPDX-License-Identifier: GPL-3.0-or-later
// The query balloon: icon, title and text over a one-line input box, with OK and Cancel.
#include "balloon/TAssistantBalloon.h"

#include <QFrame>
#include <QPlainTextEdit>

namespace {

const char* const QueryDlgBtnCaptions[2] = {"&OK", "Cancel"};

} // namespace

// The text comes back only when the modal result is mrOk. An empty string therefore means that
// empty input was accepted, while nullopt means that the query ended otherwise.
std::optional<QString> TAssistantBalloon::QueryDlg(const QString& Title, const QString& Msg,
                                                   const QString& Text, const QImage& Picture) {
    ShowBalloon(false);
    SetKind(bkQuery);
    FThought = false;
    SetLabelCaption(this->Title, Title);
    SetLabelCaption(this->Msg, Msg);
    SetIconPicture(Picture);
    InputBox->setPlainText(Text);
    ArrangeContent(true);
    if (ShowModal() != mrOk)
        return std::nullopt;
    return InputBox->toPlainText();
}

void TAssistantBalloon::BuildQueryButtons() {
    const QStringList captions = {QString::fromLatin1(QueryDlgBtnCaptions[0]),
                                  QString::fromLatin1(QueryDlgBtnCaptions[1])};
    FQueryButtonWidth = ButtonWidth(captions);
    for (int i = 0; i < 2; ++i) {
        // A reference to the array slot, so that the button made below is stored there and later
        // calls find it and only restyle it.
        TOffice97Button*& button = FQueryButtons[i];
        if (!button) {
            button = CreateButton(i, [this](QObject* sender) { QueryButtonClick(sender); });
            button->SetCancel(i == 1);
        }
        ApplyButtonRecipe(*button, captions[i], FQueryButtonWidth, bkQuery);
    }
    QWidget::setTabOrder(InputBox, FQueryButtons[0]);
    QWidget::setTabOrder(FQueryButtons[0], FQueryButtons[1]);
}

void TAssistantBalloon::ArrangeQuery() {
    const TBalloonMetrics& metrics = FBalloonOptions.Metrics();
    const int cs = metrics.ControlSpacing();
    ColourInputBoxBorder();
    int y = ArrangeHeader(metrics.MinQueryDlgWidth(), 2 * FQueryButtonWidth + cs);
    const int width = ClientPanel->width();
    // The frame is 4 pixels taller than a line and the box sits inside it, 2 pixels from top and
    // bottom and 1 from each side. For a line of 16 the frame is 20 high.
    InputBoxBorder->setGeometry(cs, y, width - 2 * cs, FLineHeight + 4);
    InputBoxBorder->show();
    InputBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    InputBox->setGeometry(cs + 1, y + 2, width - 2 * cs - 2, FLineHeight);
    InputBox->show();
    y += InputBoxBorder->height() + cs;
    // Places the pair evenly about the middle. With a width of 300, a gap of 8 and buttons of 80,
    // OK spans 66 to 146 and Cancel 154 to 234, leaving 66 on both sides.
    FQueryButtons[0]->move((width - FButtonGap) / 2 - FQueryButtonWidth, y);
    FQueryButtons[1]->move((width + FButtonGap) / 2, y);
    // SetKind hid every control of the panel; the buttons belong to this kind's content.
    for (TOffice97Button* button : FQueryButtons)
        button->show();
    ClientPanel->resize(width, y + cs + FButtonHeight);
    InputBox->selectAll();
    FFocusControl = InputBox;
    // Comes after the panel has its final width, since mirrored positions are counted from its
    // right edge.
    MirrorIfRightToLeft();
}

void TAssistantBalloon::QueryButtonClick(QObject* Sender) {
    const auto* button = qobject_cast<const TOffice97Button*>(Sender);
    if (!button)
        return;
    SetModalResult(button->Tag() == 0 ? mrOk : mrCancel);
}

// Only a carriage return acts, and its effect depends on the kind on show: it accepts a query but
// starts a search in the guide. The search runs under Guarded so that its failure is reported.
void TAssistantBalloon::InputBoxKeyPress(QObject*, QChar& Key) {
    if (Key != QChar('\r'))
        return;
    switch (FKind) {
    case bkQuery:
        SetModalResult(mrOk);
        break;
    case bkGuide:
        Guarded([this] { GuideSearch(); });
        break;
    case bkNone:
    case bkMessage:
    case bkTips:
    case bkHint:
        break;
    }
}
