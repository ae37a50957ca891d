// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonTypes.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// What balloondemo was asked to show. A new argument is a new field here and a new row in the
// table of TDemoOptions.cpp.
struct TDemoOptions {
    QString Kind = QStringLiteral("message");
    // The stage's top-left corner; the default is worked out from the screen.
    std::optional<QPoint> Stage;
    bool NoStage = false;
    bool Thought = false;
    QString Text = QStringLiteral("Привет! Я лягушка.");
    QString Title = QStringLiteral("Dirura");
    bool RightToLeft = false;
    bool Modal = false;
    TMsgDlgType Type = mtInformation;
    // The message's buttons when given; otherwise OK with --modal, none without.
    std::optional<TMsgDlgButtons> Buttons;
    // The message's check box, shown when a caption is given.
    std::optional<QString> Check;
    // What the query's input box holds at first.
    QString Input;
    // The classic look of the balloon's buttons instead of the Office 2000 one.
    bool Classic = false;
    // The topics of a guide or hint: "Тема 1" to "Тема N" after a heading.
    int Topics = 12;
};

// Reads the arguments (without the program's name). Answers an empty string, or what was wrong.
QString ParseDemoArguments(const QStringList& arguments, TDemoOptions& options);

// The usage text, one line per argument.
QString DemoUsage();
