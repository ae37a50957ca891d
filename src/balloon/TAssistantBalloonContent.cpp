// What every kind of balloon content shares: the controls of the client panel, the reaction to
// option changes, the kind switch and the arrangement of the current kind.
#include "balloon/TAssistantBalloon.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QFrame* NewDivider(QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    divider->setEnabled(false);
    return divider;
}

} // namespace

void TAssistantBalloon::CreateContentControls() {
    Icon = new QLabel(ClientPanel);
    Icon->resize(32, 32);
    ReplaceLabel(Title, FBalloonOptions.LabelClass());
    ReplaceLabel(Msg, FBalloonOptions.LabelClass());
    CheckBox = new QCheckBox(ClientPanel);
    DividerTop = NewDivider(ClientPanel);
    DividerBottom = NewDivider(ClientPanel);
    InputBoxBorder = new QFrame(ClientPanel);
    InputBoxBorder->setFrameShape(QFrame::Box);
    InputBox = new QPlainTextEdit(ClientPanel);
    InputBox->setFrameShape(QFrame::NoFrame);
    InputBox->setTabChangesFocus(true);
    TopicsPanel = new QWidget(ClientPanel);
    for (QWidget* control : ClientPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
}

void TAssistantBalloon::OptionsChanged(TOptionsObject* Sender) {
    if (FDestroying)
        return;
    if (Sender != &FBalloonOptions) {
        const bool current = (Sender == &FMsgDlg && FKind == bkMessage) ||
                             (Sender == &FTipsDlg && FKind == bkTips) ||
                             (Sender == &FGuideDlg && FKind == bkGuide) ||
                             (Sender == &FHintDlg && FKind == bkHint);
        if (current)
            ArrangeContent(false);
        return;
    }
    const QMetaObject* labelClass = FBalloonOptions.LabelClass();
    if (!Title->metaObject()->inherits(labelClass))
        ReplaceLabel(Title, labelClass);
    if (!Msg->metaObject()->inherits(labelClass))
        ReplaceLabel(Msg, labelClass);
    if (!FAppearing && FAppearTimer == 0)
        SetWindowColor(FBalloonOptions.Color());
    QFont font = FBalloonOptions.Font().Font();
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, FBalloonOptions.Font().Color());
    setPalette(palette);
    font.setBold(true);
    Title->setFont(font);
    ArrangeContent(false);
}

void TAssistantBalloon::SetKind(TBalloonKind kind) {
    if (kind == FKind)
        return;
    FKind = kind;
    for (QWidget* control : ClientPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    for (QWidget* control : TopicsPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    ArrangeContent(false);
}

void TAssistantBalloon::ArrangeContent(bool Force) {
    if (!Force && !Shown())
        return;
    switch (FKind) {
    case bkMessage:
        ArrangeMessage();
        break;
    case bkNone:
    case bkTips:
    case bkHint:
    case bkGuide:
    case bkQuery:
        break;
    }
    if (Shown())
        UpdatePlacement();
}

bool TAssistantBalloon::ContentHandlesEscape() const {
    return FKind == bkMessage && FButtonCount > 0;
}
