// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"

class QCheckBox;
class QMetaObject;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QString;
class QWidget;

// The controls of the balloon's client panel and their measures, made once by the balloon and
// shared by its kinds of content, each kind showing those it uses; the title and text labels
// are made anew for another label class. The widgets belong to the balloon; GUI thread.
class TBalloonControls {
public:
    // The client panel is the window's one direct child; the others lie inside it.
    QWidget* ClientPanel = nullptr;
    QLabel* Icon = nullptr;
    // Title and Msg are of the options' label class, so they may be other widgets than QLabel.
    QWidget* Title = nullptr;
    QWidget* Msg = nullptr;
    QFrame* DividerTop = nullptr;
    QFrame* DividerBottom = nullptr;
    QFrame* InputBoxBorder = nullptr;
    QPlainTextEdit* InputBox = nullptr;
    QWidget* TopicsPanel = nullptr;
    QCheckBox* CheckBox = nullptr;

    // The height of "H" in the balloon font; the height of every command button (the line
    // height plus 10, at least the metrics' MinButtonHeight); the space added to a caption's
    // width for a button's width (MaxButtonSpacing, halved in the Office 2000 look).
    int LineHeight() const { return FLineHeight; }
    int ButtonHeight() const { return FButtonHeight; }
    int ButtonGap() const { return FButtonGap; }

    // Replaces a title or message label by a new one of labelClass inside ClientPanel; a label
    // that is not a QLabel is given to OnAdjustCustomLabel. If that throws, the new label is
    // freed, the old one stays, and the exception passes on.
    void ReplaceLabel(QWidget*& label, const QMetaObject* labelClass);
    // Called for a new title or message label that is not a QLabel, the balloon its sender.
    TCustomLabelEvent OnAdjustCustomLabel;

    // The caption of the title or the text, whatever the label class. A label set to read right
    // to left (its own layout direction) gets its caption behind a right-to-left mark: a plain
    // label takes its reading direction from its text, never from its layout direction.
    static void SetLabelCaption(QWidget* label, const QString& text);
    static QString LabelCaption(const QWidget* label);

protected:
    // Makes the title or text label read as FReadsRightToLeft says, keeping its alignment to the
    // client panel's layout direction: a left-to-right balloon that reads right to left keeps
    // its text on the left.
    void ApplyReading(QWidget* label) const;

    bool FReadsRightToLeft = false;
    int FLineHeight = 0;
    int FButtonHeight = 0;
    int FButtonGap = 0;
};
