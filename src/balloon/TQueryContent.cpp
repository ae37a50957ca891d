// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TQueryContent.h"

#include "balloon/TAssistantBalloon.h"

#include <QFrame>
#include <QPlainTextEdit>

namespace {

// Asks for a line of text in a modal balloon and hands it back. QueryDlg fills the balloon's own
// labels and input box, has the content arranged and then waits in ShowModal. A button click or
// Enter merely sets the modal result, which QueryDlg turns into the text or into no answer.
// Arrange uses the buttons and the width that BuildButtons leaves behind, so the buttons have to
// be built first.
const char* const QueryDlgBtnCaptions[2] = {"&OK", "Cancel"};

} // namespace

std::optional<QString> TQueryContent::QueryDlg(const QString& Title, const QString& Msg,
                                               const QString& Text, const QImage& Picture) {
    TAssistantBalloon& balloon = Balloon();
    // Hidden first, so that the change of kind and content does not show on the screen.
    balloon.ShowBalloon(false);
    balloon.SetKind(bkQuery);
    balloon.SetThought(false);
    TAssistantBalloon::SetLabelCaption(balloon.Title, Title);
    TAssistantBalloon::SetLabelCaption(balloon.Msg, Msg);
    SetIconPicture(Picture);
    balloon.InputBox->setPlainText(Text);
    balloon.ArrangeContent(true);
    // Anything but mrOk counts as no answer. OK over an empty box still answers, with an empty
    // string, so callers must tell that from nullopt.
    if (balloon.ShowModal() != mrOk)
        return std::nullopt;
    return balloon.InputBox->toPlainText();
}

void TQueryContent::BuildButtons() {
    const QStringList captions = {QString::fromLatin1(QueryDlgBtnCaptions[0]),
                                  QString::fromLatin1(QueryDlgBtnCaptions[1])};
    FQueryButtonWidth = ButtonWidth(captions);
    for (int i = 0; i < 2; ++i) {
        TOffice97Button*& button = FQueryButtons[i];
        // A button is made once and kept; later builds only apply the caption and width again, so
        // pointers from QueryButton stay good.
        if (!button) {
            button = CreateButton(i, [this](QObject* sender) { QueryButtonClick(sender); });
            button->SetCancel(i == 1);
        }
        ApplyButtonRecipe(*button, captions[i], FQueryButtonWidth);
    }
    // The tab chain is linked from front to back: box to OK, then OK to Cancel. Qt needs the pairs
    // in this order.
    QWidget::setTabOrder(Balloon().InputBox, FQueryButtons[0]);
    QWidget::setTabOrder(FQueryButtons[0], FQueryButtons[1]);
}

void TQueryContent::Arrange() {
    TAssistantBalloon& balloon = Balloon();
    const TBalloonMetrics& metrics = Look().Metrics();
    const int cs = metrics.ControlSpacing();
    ColourInputBoxBorder();
    int y = ArrangeHeader(metrics.MinQueryDlgWidth(), 2 * FQueryButtonWidth + cs);
    const int width = balloon.ClientPanel->width();
    QPlainTextEdit* InputBox = balloon.InputBox;
    QFrame* InputBoxBorder = balloon.InputBoxBorder;
    // The border is a frame around the box: 1 pixel at each side, 2 above and below. With cs 8,
    // width 200 and line height 16 it is 184 by 20, and the box inside is 182 by 16.
    InputBoxBorder->setGeometry(cs, y, width - 2 * cs, balloon.LineHeight() + 4);
    InputBoxBorder->show();
    InputBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    InputBox->setGeometry(cs + 1, y + 2, width - 2 * cs - 2, balloon.LineHeight());
    InputBox->show();
    y += InputBoxBorder->height() + cs;
    // The gap is centred on the panel. With width 200, gap 10 and buttons of 70, OK spans 25 to 95
    // and Cancel 105 to 175.
    FQueryButtons[0]->move((width - balloon.ButtonGap()) / 2 - FQueryButtonWidth, y);
    FQueryButtons[1]->move((width + balloon.ButtonGap()) / 2, y);
    // SetKind hid every control of the panel; the buttons belong to this kind's content.
    for (TOffice97Button* button : FQueryButtons)
        button->show();
    balloon.ClientPanel->resize(width, y + cs + balloon.ButtonHeight());
    InputBox->selectAll();
    balloon.SetFocusControl(InputBox);
    // Comes last because the positions above are all worked out left to right.
    MirrorIfRightToLeft();
}

void TQueryContent::QueryButtonClick(QObject* Sender) {
    const auto* button = qobject_cast<const TOffice97Button*>(Sender);
    if (!button)
        return;
    Balloon().SetModalResult(button->Tag() == 0 ? mrOk : mrCancel);
}

void TQueryContent::Enter() {
    Balloon().SetModalResult(mrOk);
}
