// SPDX-License-Identifier: GPL-3.0-or-later
// The balloon's side of its content: the controls of the client panel, the kinds of content
// made once, the reaction to option changes, the choice of the kind on show, and the kinds'
// operations forwarded to them.
#include "balloon/TAssistantBalloon.h"

#include "balloon/TGuideContent.h"
#include "balloon/THintContent.h"
#include "balloon/TMessageContent.h"
#include "balloon/TQueryContent.h"
#include "balloon/TTipsContent.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace {

// Hands Enter in the input box to the balloon before the box sees it, as a key press handler
// of the box would; the box itself takes no line breaks.
class TEnterFilter : public QObject {
public:
    TEnterFilter(QObject* parent, std::function<void(QChar&)> onEnter)
        : QObject(parent), FOnEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Enter belongs to the box, not to a default button's shortcut.
            event->accept();
            return true;
        }
        QChar character('\r');
        FOnEnter(character);
        return true;
    }

private:
    std::function<void(QChar&)> FOnEnter;
};

QFrame* NewDivider(QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    divider->setEnabled(false);
    // A light line: it parts the buttons from the text without drawing the eye.
    QPalette silver = divider->palette();
    silver.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::Active, QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    divider->setPalette(silver);
    return divider;
}

// A screen reader says the balloon by its title and reads its text as the description, as it
// does a message box; without a title the text is the name.
void NameForScreenReaders(TAssistantBalloon& balloon) {
    const QString title = TBalloonContent::FullCaption(balloon.Title);
    const QString text = TBalloonContent::FullCaption(balloon.Msg);
    balloon.setAccessibleName(title.isEmpty() ? text : title);
    balloon.setAccessibleDescription(text);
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
    // One line exactly as high as the font's: no margins, no wrapping, no scroll bars.
    InputBox->document()->setDocumentMargin(0);
    InputBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    InputBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InputBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white = InputBox->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    InputBox->setPalette(white);
    // Enter in the input box is the content's: the query answers, the guide searches.
    InputBox->installEventFilter(new TEnterFilter(InputBox, [this](QChar&) {
        if (FContent)
            FContent->Enter();
    }));
    TopicsPanel = new QWidget(ClientPanel);
    for (QWidget* control : ClientPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    FContents = std::make_unique<TBalloonContents>(*this);
}

void TAssistantBalloon::OptionsChanged(TOptionsObject* Sender) {
    if (FDestroying)
        return;
    if (Sender != &FBalloonOptions) {
        if (FContent && FContent->Options() == Sender)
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
    const TBalloonMetrics& metrics = FBalloonOptions.Metrics();
    FLineHeight = QFontMetrics(font).height();
    FButtonHeight = std::max<int>(FLineHeight + 10, metrics.MinButtonHeight());
    font.setBold(true);
    Title->setFont(font);
    FButtonGap = FBalloonOptions.Office2000Look() ? metrics.MaxButtonSpacing() / 2
                                                  : metrics.MaxButtonSpacing();
    for (TBalloonContent* content : FContents->All())
        content->BuildButtons();
    ArrangeContent(false);
}

void TAssistantBalloon::SetKind(TBalloonKind kind) {
    if (kind == FKind)
        return;
    FKind = kind;
    FContent = FContents->Of(kind);
    for (QWidget* control : ClientPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    for (QWidget* control : TopicsPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    ArrangeContent(false);
}

void TAssistantBalloon::ArrangeContent(bool Force) {
    if (!Force && !Shown())
        return;
    if (FContent)
        FContent->ArrangeWithin(MaxClientPanel(PlacementInput()));
    NameForScreenReaders(*this);
    if (Shown())
        UpdatePlacement();
}

int TAssistantBalloon::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  int32_t HelpCtx, TMsgDlgBtn DefaultButton) {
    return FContents->Message().MessageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButton);
}

std::optional<QString> TAssistantBalloon::QueryDlg(const QString& Title, const QString& Msg,
                                                   const QString& Text, const QImage& Picture) {
    return FContents->Query().QueryDlg(Title, Msg, Text, Picture);
}

void TAssistantBalloon::ShowTips() {
    FContents->Tips().ShowTips();
}

void TAssistantBalloon::ShowGuide(bool Thought) {
    FContents->Guide().ShowGuide(Thought);
}

std::optional<int32_t> TAssistantBalloon::ShowGuideModal(bool Thought) {
    return FContents->Guide().ShowGuideModal(Thought);
}

void TAssistantBalloon::GuideSearch() {
    FContents->Guide().GuideSearch();
}

void TAssistantBalloon::ShowHint(bool Thought) {
    FContents->Hint().ShowHint(Thought);
}

std::optional<int32_t> TAssistantBalloon::ShowHintModal(bool Thought) {
    return FContents->Hint().ShowHintModal(Thought);
}

void TAssistantBalloon::ShowHintNoActivate(bool Thought) {
    FContents->Hint().ShowHintNoActivate(Thought);
}
