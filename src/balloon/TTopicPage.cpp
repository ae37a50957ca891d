// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTopicPage.h"

#include <QWidget>

#include <algorithm>

namespace {

// The font style a topic's flags ask for: the normal bits (1 to 3), and with hover the hover
// bits (4 to 6) added to them.
QFont Styled(QFont font, uint8_t flags, bool hover) {
    const auto has = [flags](uint8_t bit) { return (flags & bit) != 0; };
    font.setUnderline(has(TTopicOptions::tfUnderline) ||
                      (hover && has(TTopicOptions::tfHoverUnderline)));
    font.setBold(has(TTopicOptions::tfBold) || (hover && has(TTopicOptions::tfHoverBold)));
    font.setItalic(has(TTopicOptions::tfItalic) || (hover && has(TTopicOptions::tfHoverItalic)));
    return font;
}

} // namespace

TTopicPage::TTopicPage(QWidget* panel, int backTag, int nextTag,
                       TOffice97Button::TClickEvent onClick)
    : FPanel(panel), FOnClick(std::move(onClick)) {
    FBack = NewButton(backTag, bsUpButton);
    FNext = NewButton(nextTag, bsDownButton);
    FBack->SetOnClick(FOnClick);
    FNext->SetOnClick(FOnClick);
    FBack->hide();
    FNext->hide();
}

TOffice97Button* TTopicPage::NewButton(int tag, TButtonControlType type) {
    auto* b = new TOffice97Button(FPanel);
    b->SetTag(tag);
    b->SetControlType(type);
    b->move(0, b->y());
    return b;
}

void TTopicPage::BuildPagingButtons(const QString& backCaption, const QString& nextCaption,
                                    const QFont& font, const QColor& fontColor,
                                    const QFont& hoverFont, const QColor& hoverColor,
                                    bool office2000Look, const QColor& color) {
    for (TOffice97Button* b : {FBack, FNext}) {
        b->SetCaption(b == FBack ? backCaption : nextCaption);
        b->SetOffice2000Look(office2000Look);
        b->SetShowGlyph(true);
        b->SetColor(color);
        b->SetFont(font, fontColor);
        b->SetHoverFont(hoverFont, hoverColor);
        b->hide();
        b->FitHeightToCaption();
    }
}

TOffice97Button* TTopicPage::ButtonAt(int position) {
    if (position >= int(FButtons.size())) {
        TOffice97Button* b = NewButton(0, bsRadioButton);
        b->SetWordWrap(true);
        b->hide();
        FButtons.push_back(b);
    }
    return FButtons[position];
}

void TTopicPage::SetUpTopic(TOffice97Button* b, const TTopicsList& topics, int i,
                            const TTopicPageLook& look) {
    const uint8_t flags = topics.Objects(i)->Flags();
    const bool heading = (flags & TTopicOptions::tfHeading) != 0;
    b->SetOnClick(heading ? TOffice97Button::TClickEvent() : FOnClick);
    if (heading)
        b->unsetCursor();
    else
        b->setCursor(Qt::PointingHandCursor);
    b->resize(FPanel->width(), b->height());
    b->SetCaption(topics.Strings(i));
    b->SetOffice2000Look(look.Office2000Look);
    // Topics are link-like: they use the balloon font under the mouse too, changed only by
    // their own hover flags.
    b->SetFont(Styled(look.Font, flags, false), look.FontColor);
    b->SetHoverFont(Styled(look.Font, flags, true), look.FontColor);
    b->SetControlType(look.TopicType);
    b->SetShowGlyph(!heading);
    b->setEnabled(!heading);
    b->SetTabStop(!heading);
    if (heading)
        b->SetInactiveColor(look.HeadingColor);
    b->FitHeightToCaption();
    // A heading stands out from its topics by a fifth more room.
    if (heading)
        b->resize(b->width(), (b->height() * 120 + 50) / 100);
    b->SetColor(look.Color);
    b->SetTag(i);
}

int TTopicPage::FitTopics(const TTopicsList& topics, int ty, int limit,
                          const TTopicPageLook& look) {
    FTopicCount = 0;
    for (int i = FFirstTopic; i < topics.Count(); ++i) {
        TOffice97Button* b = ButtonAt(FTopicCount);
        b->move(0, ty);
        SetUpTopic(b, topics, i, look);
        // The topic that no longer fits, with room for the next-page button, opens the next
        // page; the first one of a page stays however tall it is.
        if (b->y() + b->height() >= limit - look.ButtonHeight && FTopicCount > 0)
            break;
        ty += b->height() + look.ControlSpacing;
        b->show();
        ++FTopicCount;
    }
    return ty;
}

int TTopicPage::Fill(const TTopicsList& topics, int y, int clientWidth,
                     const TTopicPageLook& look) {
    const int cs = look.ControlSpacing;
    // The list shrank while a later page was shown: an empty page behind a previous-page button
    // would leave nothing to measure the way back by, so the pages start again.
    if (FFirstTopic >= topics.Count())
        FFirstTopic = 0;
    if (topics.Count() == 0) {
        FTopicCount = 0;
        FPanel->hide();
        return y;
    }
    // Until the end the panel keeps its last height, which a later page keeps up to.
    const int previousHeight = FPanel->height();
    FPanel->move(cs, y);
    FPanel->resize(clientWidth - 2 * cs, previousHeight);
    const int limit = look.ScreenHeight * 3 / 5 - y - look.Reserve;
    int ty = 0;
    if (FFirstTopic > 0) {
        FBack->setGeometry(0, ty, FPanel->width(), FBack->height());
        FBack->show();
        ty += FBack->height() + cs + look.BackButtonExtra;
    } else {
        FBack->hide();
    }
    ty = FitTopics(topics, ty, limit, look);
    if (FFirstTopic + FTopicCount < topics.Count()) {
        // The next-page button stays where the previous page had it.
        if (FFirstTopic > 0)
            ty = std::max(ty, previousHeight - FNext->height() - cs);
        FNext->setGeometry(0, ty, FPanel->width(), FNext->height());
        FNext->show();
        ty += FNext->height() + cs;
    } else {
        FNext->hide();
        // The last page is no shorter than the page before it.
        if (FFirstTopic > 0)
            ty = std::max(ty, previousHeight);
    }
    FPanel->resize(FPanel->width(), ty);
    for (size_t p = FTopicCount; p < FButtons.size(); ++p)
        FButtons[p]->hide();
    FPanel->show();
    return FPanel->y() + FPanel->height();
}

bool TTopicPage::NextPage(const TTopicsList& topics, const std::function<void()>& arrange) {
    if (FFirstTopic + FTopicCount >= topics.Count())
        return false;
    const int before = FPanel->height();
    FFirstTopic += FTopicCount;
    arrange();
    if (FFirstTopic + FTopicCount == topics.Count())
        FBack->setFocus();
    return FPanel->height() != before;
}

bool TTopicPage::PreviousPage(const TTopicsList& topics, int controlSpacing,
                              const std::function<void()>& arrange) {
    if (FFirstTopic == 0)
        return false;
    const int cs = controlSpacing;
    const int before = FPanel->height();
    int k = 0;
    // With no topic on the page there is nothing to measure the way back by: the first page.
    if (FTopicCount > 0 && FFirstTopic <= topics.Count()) {
        // The page's last button measures the topics before the page in its own font and width;
        // the arrangement below gives it its own topic back.
        TOffice97Button* ruler = FButtons[FTopicCount - 1];
        int room = FPanel->height() - (FNext->height() + cs);
        k = FFirstTopic;
        for (int j = FFirstTopic - 1; j >= 0; --j) {
            ruler->SetCaption(topics.Strings(j));
            ruler->FitHeightToCaption();
            if (k != FFirstTopic && cs + ruler->height() > room)
                break;
            k = j;
            room -= cs + ruler->height();
        }
        // The topmost candidate gives way to the previous-page button.
        if (k > 0 && room < FNext->height() + cs)
            ++k;
    }
    FFirstTopic = k;
    arrange();
    if (FFirstTopic == 0)
        FNext->setFocus();
    return FPanel->height() != before;
}

std::vector<QWidget*> TTopicPage::TabChain() const {
    std::vector<QWidget*> chain;
    if (!FBack->isHidden())
        chain.push_back(FBack);
    for (int p = 0; p < FTopicCount; ++p)
        chain.push_back(FButtons[p]);
    if (!FNext->isHidden())
        chain.push_back(FNext);
    return chain;
}
