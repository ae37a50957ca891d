// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TBalloonContent.h"

#include "balloon/BalloonText.h"
#include "balloon/TAssistantBalloon.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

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

// A label that shows less than its caption (words broken, the text cut short) keeps the whole
// caption beside what it shows, so that arranging it anew, in more room, starts from the whole.
constexpr const char* FullCaptionProperty = "kvFullCaption";
constexpr const char* ShownCaptionProperty = "kvShownCaption";

void ShowCaption(QWidget* label, const QString& full, const QString& shown) {
    if (TAssistantBalloon::LabelCaption(label) != shown)
        TAssistantBalloon::SetLabelCaption(label, shown);
    const bool cut = shown != full;
    label->setProperty(FullCaptionProperty, cut ? QVariant(full) : QVariant());
    label->setProperty(ShownCaptionProperty, cut ? QVariant(shown) : QVariant());
}

} // namespace

const TBalloonOptions& TBalloonContent::Look() const {
    return FBalloon.BalloonOptions();
}

int TBalloonContent::ButtonWidth(const QStringList& captions) const {
    return ButtonWidthFor(captions, Look().Metrics().MinButtonWidth(), FBalloon.ButtonGap(),
                          Look().HoverFont().Font(), Look().Font().Font());
}

TOffice97Button* TBalloonContent::CreateButton(int tag,
                                               TOffice97Button::TClickEvent onClick) const {
    auto* button = new TOffice97Button(FBalloon.ClientPanel);
    button->hide();
    button->SetTag(tag);
    button->SetWordWrap(false);
    button->SetOnClick(std::move(onClick));
    return button;
}

void TBalloonContent::ApplyButtonRecipe(TOffice97Button& button, const QString& caption,
                                        int width) const {
    const bool office = Look().Office2000Look();
    button.SetCaption(caption);
    button.resize(width, FBalloon.ButtonHeight());
    button.SetOffice2000Look(office);
    button.SetShowGlyph(!office);
    button.SetColor(Look().Color());
    button.SetFont(Look().Font().Font(), Look().Font().Color());
    button.SetHoverFont(Look().HoverFont().Font(), Look().HoverFont().Color());
    button.setVisible(FBalloon.Kind() == Kind());
}

void TBalloonContent::FreeButton(TOffice97Button*& button) {
    if (!button)
        return;
    // Later, not now: the button may be the one whose click is being handled.
    button->hide();
    button->deleteLater();
    button = nullptr;
}

void TBalloonContent::ArrangeWithin(QSize limit) {
    FLimit = limit;
    FTextCut = 0;
    Arrange();
    const int over = FBalloon.ClientPanel->height() - limit.height();
    if (over <= 0)
        return;
    FTextCut = over;
    Arrange();
}

QString TBalloonContent::FullCaption(const QWidget* label) {
    const QString shown = TAssistantBalloon::LabelCaption(label);
    const QVariant full = label->property(FullCaptionProperty);
    return full.isValid() && label->property(ShownCaptionProperty).toString() == shown
               ? full.toString()
               : shown;
}

QString TBalloonContent::FitText(const QString& text, int width, int widest) const {
    const QString broken = BreakLongWords(FBalloon.font(), text, widest);
    if (FTextCut <= 0)
        return broken;
    const int height = MeasureWrappedText(FBalloon.font(), broken, width).height() - FTextCut;
    return ElideToHeight(FBalloon.font(), broken, width,
                         std::max(QFontMetrics(FBalloon.font()).height(), height));
}

QString TBalloonContent::FitLabel(QWidget* label, int width) const {
    const int cs = Look().Metrics().ControlSpacing();
    const QString full = FullCaption(label);
    const QString shown = FitText(full, width, std::max(FLimit.width() - 2 * cs, 1));
    ShowCaption(label, full, shown);
    return shown;
}

int TBalloonContent::ArrangeHeader(int MinWidth, int ContentWidth) const {
    QLabel* Icon = FBalloon.Icon;
    QWidget* Title = FBalloon.Title;
    QWidget* Msg = FBalloon.Msg;
    const int cs = Look().Metrics().ControlSpacing();
    // No line wider than the limit: a word that is gets broken instead.
    const int widest = std::max(FLimit.width() - 2 * cs, 1);
    const int w = std::min(std::max(MinWidth - 2 * cs, ContentWidth), widest);
    const QString fullText = FullCaption(Msg);
    const QString text = FitText(fullText, w, widest);
    ShowCaption(Msg, fullText, text);
    QSize msg = MeasureWrappedText(FBalloon.font(), text, w);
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
    const QString fullTitle = FullCaption(Title);
    // A title may take half the limit's height, so that the text and the buttons keep room.
    const QString title = ElideToHeight(
        Title->font(), BreakLongWords(Title->font(), fullTitle, widest - iconW),
        std::max(wc - iconW, 1), std::max(FLimit.height() / 2, Title->fontMetrics().height()));
    ShowCaption(Title, fullTitle, title);
    Title->setVisible(!title.isEmpty());
    if (!title.isEmpty()) {
        const QSize size = MeasureWrappedText(Title->font(), title, wc - iconW);
        if (size.width() + iconW > wc) {
            // A title wider than the text widens the whole content; the text wraps anew.
            msg = MeasureWrappedText(FBalloon.font(), text, size.width() + iconW);
            wc = std::max(size.width() + iconW, msg.width());
        }
        const int top =
            icon && Icon->height() >= size.height() ? cs + Icon->height() - size.height() : cs;
        Title->setGeometry(iconW + cs, top, wc - iconW, size.height());
        y = top + size.height() + 2 * cs;
    }
    FBalloon.ClientPanel->resize(wc + 2 * cs, FBalloon.ClientPanel->height());
    Msg->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return y;
    Msg->setGeometry(cs, y, wc, msg.height());
    return y + msg.height() + cs;
}

void TBalloonContent::MirrorIfRightToLeft() const {
    if (FBalloon.isRightToLeft())
        MirrorChildren(FBalloon.ClientPanel);
}

void TBalloonContent::SetIconPicture(const QImage& picture) const {
    QLabel* Icon = FBalloon.Icon;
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

bool TBalloonContent::HasIconPicture() const {
    return !FBalloon.Icon->pixmap().isNull();
}

void TBalloonContent::ColourInputBoxBorder() const {
    QPalette border = FBalloon.InputBoxBorder->palette();
    border.setColor(QPalette::WindowText,
                    Look().Office2000Look() ? QColor(Qt::lightGray) : QColor(Qt::black));
    FBalloon.InputBoxBorder->setPalette(border);
}

void TBalloonContent::SetTabChain(const std::vector<QWidget*>& chain) {
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TBalloonContent::Guarded(const std::function<void()>& action) const {
    try {
        action();
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportError(std::runtime_error("Unknown error"));
    }
}

void TBalloonContent::ReportError(const std::exception& error) const {
    // A modal loop whose balloon went away (the failed search hid it) would leave the child
    // with no window to use.
    if (FBalloon.InModalLoop() && !FBalloon.Shown())
        FBalloon.Close();
    if (FBalloon.OnException)
        FBalloon.OnException(error);
    else
        qWarning() << "Balloon:" << error.what();
}
