// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTipsContent.h"

#include "balloon/BalloonText.h"
#include "balloon/TAssistantBalloon.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// Indexed by TTipsDlgBtn.
const char* const TipsDlgBtnCaptions[3] = {"Close", "&Next", "&Back"};

QString TipsCaption(int button) {
    return QString::fromLatin1(TipsDlgBtnCaptions[button]);
}

} // namespace

const TOptionsObject* TTipsContent::Options() const {
    return &Balloon().TipsDlg();
}

void TTipsContent::ShowTips() {
    TAssistantBalloon& balloon = Balloon();
    balloon.ShowBalloon(false);
    balloon.SetKind(bkTips);
    balloon.SetThought(false);
    SetIconPicture(balloon.TipsDlg().Icon());
    BuildButtons();
    balloon.ArrangeContent(true);
    balloon.ShowActivate();
}

void TTipsContent::BuildButtons() {
    const TTipsDlgButtons visible = Balloon().TipsDlg().VisibleButtons();
    QStringList captions;
    FTipsButtonCount = 0;
    for (int b = tbClose; b <= tbBack; ++b) {
        if (!visible.Contains(TTipsDlgBtn(b)))
            continue;
        captions << TipsCaption(b);
        ++FTipsButtonCount;
    }
    FTipsButtonWidth = ButtonWidth(captions);
    for (int b = tbClose; b <= tbBack; ++b) {
        TOffice97Button*& button = FTipsButtons[b];
        if (!visible.Contains(TTipsDlgBtn(b))) {
            FreeButton(button);
            continue;
        }
        if (!button)
            button = CreateButton(b, [this](QObject* s) { Guarded([&] { TipsButtonClick(s); }); });
        ApplyButtonRecipe(*button, TipsCaption(b), FTipsButtonWidth);
    }
}

void TTipsContent::MakeTipIndent() {
    const int cs = Look().Metrics().ControlSpacing();
    const int space = std::max(1, Balloon().fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    FTipIndent = QString((Balloon().Icon->width() + cs / 2) / space, QLatin1Char(' '));
}

void TTipsContent::UpdateTip() {
    TAssistantBalloon& balloon = Balloon();
    const TTipsDlgOptions& options = balloon.TipsDlg();
    const int index = options.TipIndex();
    const int count = options.Tips().Count();
    const bool valid = index >= 0 && index < count;
    QString tip = valid ? FTipIndent + options.Tips().Strings(index) : QString();
    // Right to left the tip is read right to left whatever its letters, so that its indent
    // lies beside the bulb, which then stands at the right.
    if (valid && balloon.isRightToLeft())
        tip.prepend(QChar(0x200F));
    TAssistantBalloon::SetLabelCaption(balloon.Msg, tip);
    if (TOffice97Button* next = FTipsButtons[tbNext])
        next->setEnabled(index < count - 1);
    if (TOffice97Button* back = FTipsButtons[tbBack])
        back->setEnabled(index > 0);
    for (TOffice97Button* button : FTipsButtons) {
        if (button)
            button->update();
    }
    if (const TNotifyEvent handler = options.OnTipsTipChange())
        handler(&balloon);
}

void TTipsContent::Arrange() {
    TAssistantBalloon& balloon = Balloon();
    QLabel* Icon = balloon.Icon;
    QWidget* Msg = balloon.Msg;
    const TBalloonMetrics& metrics = Look().Metrics();
    const int cs = metrics.ControlSpacing();
    const int h = balloon.LineHeight();
    MakeTipIndent();
    UpdateTip();
    const int rowWidth = FTipsButtonCount * (FTipsButtonWidth + cs) - cs;
    const int minWidth = std::max(metrics.MinTipsDlgWidth() - 2 * cs, rowWidth);
    // No tip takes no room of its own: the extra line below is all it gets.
    // Fitted to the work area like a message's text: long words broken, a tall tip cut short.
    const QString tip = FitLabel(Msg, minWidth);
    const QSize text =
        tip.isEmpty() ? QSize(0, 0) : MeasureWrappedText(balloon.font(), tip, minWidth);
    QRect r(0, 0, std::max(text.width(), minWidth), text.height());
    // A one-line or empty tip gets a line more of room.
    if (r.height() < 2 * h)
        r.setHeight(r.height() + h);
    if (Icon->height() >= h) {
        // The first line ends a pixel below the bulb, so its words start right of it.
        Icon->move(Icon->x(), cs);
        r.moveTo(cs, cs + Icon->height() - h + 1);
    } else {
        Icon->move(Icon->x(), cs + (h - Icon->height()) / 2);
        r.moveTo(cs, cs);
    }
    Icon->show();
    // The room below a short tip stays empty: the text starts at the top, as it was measured.
    if (auto* label = qobject_cast<QLabel*>(Msg))
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Msg->setGeometry(r);
    Msg->show();
    const int y = r.y() + r.height() + cs;
    // The row stands right-aligned with the text and reads Back, Next, Close; right to left it
    // is mirrored, with the bulb at the right.
    const bool rtl = balloon.isRightToLeft();
    Icon->move(rtl ? r.x() + r.width() - Icon->width() : cs, Icon->y());
    int x = rtl ? r.x() : r.x() + r.width() - FTipsButtonWidth;
    const int step = (rtl ? 1 : -1) * (FTipsButtonWidth + cs);
    std::vector<QWidget*> chain;
    for (TOffice97Button* button : FTipsButtons) {
        if (!button)
            continue;
        button->move(x, y);
        button->show();
        // Tab reads the row as a child does: Back, Next, Close.
        chain.insert(chain.begin(), button);
        x += step;
    }
    SetTabChain(chain);
    const int height = FTipsButtonCount > 0 ? y + balloon.ButtonHeight() + cs : y;
    balloon.ClientPanel->resize(r.width() + 2 * cs, height);
}

void TTipsContent::TipsButtonClick(QObject* Sender) {
    TAssistantBalloon& balloon = Balloon();
    TTipsDlgOptions& options = balloon.TipsDlg();
    auto* button = qobject_cast<TOffice97Button*>(Sender);
    if (!button)
        return;
    const bool focused = button->hasFocus();
    switch (button->Tag()) {
    case tbClose:
        balloon.Close();
        return;
    case tbNext:
        options.SetTipIndex(options.TipIndex() + 1);
        break;
    case tbBack:
        options.SetTipIndex(options.TipIndex() - 1);
        break;
    default:
        return;
    }
    balloon.ClientPanel->repaint();
    // At the end of the tips the focus goes back the way the child came, not on to Close,
    // where another Enter would shut the tips.
    TOffice97Button* other = FTipsButtons[button->Tag() == tbNext ? tbBack : tbNext];
    if (focused && !button->isEnabled() && other && other->isEnabled())
        other->setFocus();
}
