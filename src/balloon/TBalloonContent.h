// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"
#include "widgets/TOffice97Button.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <climits>
#include <exception>
#include <functional>
#include <vector>

class QWidget;
class TAssistantBalloon;
class TBalloonOptions;
class TOptionsObject;

// One kind of content of the balloon (message, query, tips, guide, hint): its fields, its
// buttons, and how it lays out the balloon's client panel. The balloon makes one of each, keeps
// them as long as it lives and shows one at a time; the window itself (shape, appearing,
// stacking, suspension, the modal loop) knows a content only through this interface. What the
// kinds share, the button recipe and the header of icon, title and text, is given here to the
// kinds. Lives on the GUI thread with its balloon.
class TBalloonContent {
public:
    virtual ~TBalloonContent() = default;
    TBalloonContent(const TBalloonContent&) = delete;
    TBalloonContent& operator=(const TBalloonContent&) = delete;

    virtual TBalloonKind Kind() const = 0;
    // The option object whose changes arrange the content anew while it is on show; none when
    // the content has no options of its own.
    virtual const TOptionsObject* Options() const { return nullptr; }
    // Makes, restyles or frees the content's buttons after a change of the balloon's options.
    virtual void BuildButtons() = 0;
    // Lays out the client panel: sizes it, sets the balloon's focus control, and mirrors the
    // controls last in a right-to-left balloon.
    virtual void Arrange() = 0;
    // Arranges the content no larger than limit, the most of the client panel that the work
    // area holds with the balloon's outline around it: words too long for a line are broken,
    // and a text still too tall is cut short with an ellipsis, so the buttons stay on screen.
    void ArrangeWithin(QSize limit);
    // The caption a label was given, though it may show only part of it.
    static QString FullCaption(const QWidget* label);
    // Whether Esc is the content's own (a cancel button has it) instead of closing the balloon.
    virtual bool HandlesEscape() const { return false; }
    // Enter in the input box.
    virtual void Enter() {}
    // Whether the balloon should rather stand beside the stage than above it.
    virtual bool PrefersSide() const { return false; }

protected:
    explicit TBalloonContent(TAssistantBalloon& balloon) : FBalloon(balloon) {}

    TAssistantBalloon& Balloon() const { return FBalloon; }
    const TBalloonOptions& Look() const;
    // The common width of buttons with these captions.
    int ButtonWidth(const QStringList& captions) const;
    // A new hidden button on the client panel, with its tag and click handler.
    TOffice97Button* CreateButton(int tag, TOffice97Button::TClickEvent onClick) const;
    // Gives a button, every time the content is built, its caption, size, look, colours and
    // fonts; it is shown only while this content is on show.
    void ApplyButtonRecipe(TOffice97Button& button, const QString& caption, int width) const;
    static void FreeButton(TOffice97Button*& button);
    // Lays out icon, title and text at least MinWidth wide in all and at least ContentWidth
    // wide inside the margins; sets the client panel's width; answers the y below the text.
    int ArrangeHeader(int MinWidth, int ContentWidth) const;
    // The text as it can be shown at width: its words wider than widest broken, and cut short
    // when the content must give up height.
    QString FitText(const QString& text, int width, int widest) const;
    // Shows the label's whole caption fitted as FitText does, within the limit's width less the
    // margins; the label keeps the whole of it. Answers what is shown.
    QString FitLabel(QWidget* label, int width) const;
    // In a right-to-left balloon, mirrors the shown controls of the client panel (and theirs).
    void MirrorIfRightToLeft() const;
    // A null picture hides the icon; any other shows in its own size.
    void SetIconPicture(const QImage& picture) const;
    bool HasIconPicture() const;
    // The input box's frame: light grey in the Office 2000 look, black in the classic one.
    void ColourInputBoxBorder() const;
    // Runs a handler of the user's action; what it throws is reported (the balloon's
    // OnException) instead of unwinding through the event loop, and a modal loop left without
    // its balloon ends.
    void Guarded(const std::function<void()>& action) const;
    // Tab moves through controls in this order.
    static void SetTabChain(const std::vector<QWidget*>& chain);

private:
    void ReportError(const std::exception& error) const;

    TAssistantBalloon& FBalloon;
    QSize FLimit{INT_MAX / 4, INT_MAX / 4};
    int FTextCut = 0; // the pixels the text gives up to fit the limit's height
};
