// SPDX-License-Identifier: GPL-3.0-or-later
// What every kind of balloon content shares: the controls of the client panel, the reaction to
// option changes, the kind switch and the arrangement of the current kind.
#include "balloon/TAssistantBalloon.h"

#include "balloon/BalloonText.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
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

// Children that lay out their own children (scroll areas, widgets with a layout) keep them.
void MirrorChildren(QWidget* parent) {
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        child->move(parent->width() - child->x() - child->width(), child->y());
        if (!qobject_cast<QAbstractScrollArea*>(child) && !child->layout())
            MirrorChildren(child);
    }
}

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
    connect(CheckBox, &QCheckBox::clicked, this, [this] { CheckBoxClick(CheckBox); });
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
    InputBox->installEventFilter(
        new TEnterFilter(InputBox, [this](QChar& key) { InputBoxKeyPress(InputBox, key); }));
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
    const TBalloonMetrics& metrics = FBalloonOptions.Metrics();
    FLineHeight = QFontMetrics(font).height();
    FButtonHeight = std::max<int>(FLineHeight + 10, metrics.MinButtonHeight());
    font.setBold(true);
    Title->setFont(font);
    FButtonGap = FBalloonOptions.Office2000Look() ? metrics.MaxButtonSpacing() / 2
                                                  : metrics.MaxButtonSpacing();
    // Every kind's buttons, in this order; an explicit default button of a message is
    // forgotten here and the automatic choice takes the focus role.
    BuildMessageButtons(NoDefaultButton);
    BuildTipsButtons();
    BuildGuideButtons();
    BuildHintButtons();
    BuildQueryButtons();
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
    case bkQuery:
        ArrangeQuery();
        break;
    case bkTips:
        ArrangeTips();
        break;
    case bkHint:
        ArrangeHint();
        break;
    case bkGuide:
        ArrangeGuide();
        break;
    case bkNone:
        break;
    }
    NameForScreenReaders();
    if (Shown())
        UpdatePlacement();
}

// A screen reader says the balloon by its title and reads its text as the description, as it
// does a message box; without a title the text is the name.
void TAssistantBalloon::NameForScreenReaders() {
    const QString title = LabelCaption(Title);
    const QString text = LabelCaption(Msg);
    setAccessibleName(title.isEmpty() ? text : title);
    setAccessibleDescription(text);
}

void TAssistantBalloon::ColourInputBoxBorder() {
    QPalette border = InputBoxBorder->palette();
    border.setColor(QPalette::WindowText,
                    FBalloonOptions.Office2000Look() ? QColor(Qt::lightGray) : QColor(Qt::black));
    InputBoxBorder->setPalette(border);
}

bool TAssistantBalloon::ContentHandlesEscape() const {
    return FKind == bkMessage && FButtonCount > 0;
}

void TAssistantBalloon::SetLabelCaption(QWidget* label, const QString& text) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(text);
    else
        label->setProperty("text", text);
}

QString TAssistantBalloon::LabelCaption(const QWidget* label) {
    if (auto* plain = qobject_cast<const QLabel*>(label))
        return plain->text();
    return label->property("text").toString();
}

void TAssistantBalloon::SetIconPicture(const QImage& picture) {
    if (picture.isNull()) {
        Icon->clear();
        return;
    }
    // Given at the screen's own resolution, doubled pixel for pixel at a scale of 2: left to
    // itself the label would smooth the picture up to the screen's pixels and blur it.
    const qreal ratio = Icon->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        ratio == 1 ? picture
                   : picture.scaled((QSizeF(picture.size()) * ratio).toSize(),
                                    Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    Icon->setPixmap(pixmap);
    Icon->resize(picture.size());
}

bool TAssistantBalloon::HasIconPicture() const {
    return !Icon->pixmap().isNull();
}

int TAssistantBalloon::ButtonWidth(const QStringList& captions) const {
    return ButtonWidthFor(captions, FBalloonOptions.Metrics().MinButtonWidth(), FButtonGap,
                          FBalloonOptions.HoverFont().Font(), FBalloonOptions.Font().Font());
}

TOffice97Button* TAssistantBalloon::CreateButton(int tag, TOffice97Button::TClickEvent onClick) {
    auto* button = new TOffice97Button(ClientPanel);
    button->hide();
    button->SetTag(tag);
    button->SetWordWrap(false);
    button->SetOnClick(std::move(onClick));
    return button;
}

void TAssistantBalloon::ApplyButtonRecipe(TOffice97Button& button, const QString& caption,
                                          int width, TBalloonKind kind) const {
    const bool office = FBalloonOptions.Office2000Look();
    button.SetCaption(caption);
    button.resize(width, FButtonHeight);
    button.SetOffice2000Look(office);
    button.SetShowGlyph(!office);
    button.SetColor(FBalloonOptions.Color());
    button.SetFont(FBalloonOptions.Font().Font(), FBalloonOptions.Font().Color());
    button.SetHoverFont(FBalloonOptions.HoverFont().Font(), FBalloonOptions.HoverFont().Color());
    button.setVisible(FKind == kind);
}

void TAssistantBalloon::FreeButton(TOffice97Button*& button) {
    if (!button)
        return;
    // Later, not now: the button may be the one whose click is being handled.
    button->hide();
    button->deleteLater();
    button = nullptr;
}

int TAssistantBalloon::ArrangeHeader(int MinWidth, int ContentWidth) {
    const int cs = FBalloonOptions.Metrics().ControlSpacing();
    const int w = std::max(MinWidth - 2 * cs, ContentWidth);
    const QString text = LabelCaption(Msg);
    QSize msg = MeasureWrappedText(font(), text, w);
    int wc = std::max(w, msg.width());
    int iconW = 0;
    int y = cs;
    const bool icon = HasIconPicture();
    Icon->setVisible(icon);
    if (icon) {
        Icon->move(cs, cs);
        iconW = Icon->width() + cs;
        y = Icon->height() + (5 * cs) / 2;
    }
    const QString title = LabelCaption(Title);
    Title->setVisible(!title.isEmpty());
    if (!title.isEmpty()) {
        const QSize size = MeasureWrappedText(Title->font(), title, wc - iconW);
        if (size.width() + iconW > wc) {
            // A title wider than the text widens the whole content; the text wraps anew.
            msg = MeasureWrappedText(font(), text, size.width() + iconW);
            wc = std::max(size.width() + iconW, msg.width());
        }
        const int top =
            icon && Icon->height() >= size.height() ? cs + Icon->height() - size.height() : cs;
        Title->setGeometry(iconW + cs, top, wc - iconW, size.height());
        y = top + size.height() + 2 * cs;
    }
    ClientPanel->resize(wc + 2 * cs, ClientPanel->height());
    Msg->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return y;
    Msg->setGeometry(cs, y, wc, msg.height());
    return y + msg.height() + cs;
}

void TAssistantBalloon::MirrorIfRightToLeft() {
    if (isRightToLeft())
        MirrorChildren(ClientPanel);
}
