// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;

// What a button stands for, which decides its drawing: a command button, or one of the
// link-like buttons of a topic page (no frame, caption left-aligned after a small glyph).
enum TButtonControlType : uint8_t {
    bsButton,      // a command button ("&OK"): caption centred; a round bullet as its glyph
    bsRadioButton, // a topic to choose: a ring that fills with a dot under the mouse
    bsHintButton,  // a topic that tells more: a small arrow pointing right
    bsUpButton,    // pages back ("See previous..."): an arrow pointing up
    bsDownButton,  // pages on ("See more..."): an arrow pointing down
};

// The button of every balloon, drawn by our own code so that it looks the same on every
// desktop. Two looks: the classic one (a raised button with a glyph before its caption) and
// the Office 2000 one (flat: a thin outline, a frame and highlight while the mouse is over it,
// a darker highlight while pressed). The link-like control types have no outline in either
// look. Lives on the GUI thread.
//
// Caption: "&" marks the accelerator letter, drawn underlined; Alt and that letter press the
// button. "&&" is a literal ampersand.
//
// Keys, anywhere in the button's window: Esc presses the visible, enabled button that has
// Cancel set; Enter presses the one that has Default set, unless the focus is on a button, in
// which case Enter presses the focused button. Space presses the focused button as well.
//
// A press (mouse, key or accelerator) raises OnClick with the button as Sender, then Qt's
// clicked(). The button has no modal result of its own: the balloon's click handlers read Tag
// and set the balloon's ModalResult. A handler must not delete the button it was called for
// (use deleteLater).
//
// Everything else is QWidget's: position and size (setGeometry, move, resize), setVisible,
// setEnabled, setCursor, and the Tab order (QWidget::setTabOrder; creation order otherwise).
class TOffice97Button : public QAbstractButton {
    Q_OBJECT
public:
    using TClickEvent = std::function<void(QObject* Sender)>;

    explicit TOffice97Button(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);

    TButtonControlType ControlType() const { return FControlType; }
    void SetControlType(TButtonControlType value);

    // Off by default: the classic look.
    bool Office2000Look() const { return FOffice2000Look; }
    void SetOffice2000Look(bool value);

    // Whether the control type's glyph stands before the caption; on by default.
    bool ShowGlyph() const { return FShowGlyph; }
    void SetShowGlyph(bool value);

    // Breaks the caption into lines at the button's width; FitHeightToCaption then gives the
    // button the height those lines need. Off by default: one line, cut at the right edge.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // The face of the button; the frames and bevels are drawn in shades of it.
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);

    // The caption's font and colour, and those used while the mouse is over an enabled button.
    QFont Font() const { return FFont; }
    QColor FontColor() const { return FFontColor; }
    void SetFont(const QFont& font, const QColor& color);
    void SetFont(const QFont& font) { SetFont(font, FFontColor); }
    QFont HoverFont() const { return FHoverFont; }
    QColor HoverFontColor() const { return FHoverFontColor; }
    void SetHoverFont(const QFont& font, const QColor& color);
    void SetHoverFont(const QFont& font) { SetHoverFont(font, FHoverFontColor); }

    // The caption's colour while the button is disabled (grey by default). A disabled command
    // button also shows its caption embossed; a disabled link-like button, such as a topic
    // page's heading, shows it plainly in this colour.
    QColor InactiveColor() const { return FInactiveColor; }
    void SetInactiveColor(const QColor& value);

    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);
    // A default button also wears a heavier frame, so that the child sees what Enter does.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);

    // Reached with Tab when on (the default); a click still gives it the focus when off.
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool value);

    // Free for the owner: the balloons keep the button's index in its caption table here.
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    const TClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TClickEvent value) { FOnClick = std::move(value); }

    // The height the caption needs at the current width, in whichever of Font and HoverFont
    // needs more (so that a bolder hover font never spills out), with room for the glyph and
    // the focus mark; FitHeightToCaption sets it.
    int FittedHeight() const;
    void FitHeightToCaption();

    // The mouse is over the enabled button: it shows the hover font (and the frame).
    bool Hovered() const { return FMouseOver && isEnabled(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool IsLinkLike() const { return FControlType != bsButton; }
    int GlyphSize() const;
    int Margin() const;
    // Where the caption goes, for a button of the given width.
    QRect CaptionRect(int width, int height) const;
    int CaptionFlags() const;
    int CaptionHeight(const QFont& font, int width) const;
    void PaintFace(QPainter& painter) const;
    void PaintGlyph(QPainter& painter, const QRect& caption) const;
    void PaintCaption(QPainter& painter, const QRect& caption) const;
    void PaintFocusMark(QPainter& painter) const;
    void UpdateAccelerator();
    void GrabKey(int& id, bool wanted, const QKeySequence& key);
    void Changed();

    QString FCaption;
    TButtonControlType FControlType = bsButton;
    bool FOffice2000Look = false;
    bool FShowGlyph = true;
    bool FWordWrap = false;
    QColor FColor;
    QFont FFont;
    QColor FFontColor;
    QFont FHoverFont;
    QColor FHoverFontColor;
    QColor FInactiveColor;
    bool FCancel = false;
    bool FDefault = false;
    int FTag = 0;
    TClickEvent FOnClick;
    bool FMouseOver = false;
    // Ids of the window shortcuts this button holds; 0 when it holds none.
    int FAcceleratorId = 0;
    int FCancelId = 0;
    int FReturnId = 0;
    int FEnterId = 0;
};
