// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The application's standard error report: an error that reaches the application is shown in
// a message box with the application's title, a stop icon and the error's message.
void ShowErrorMessage(const QString& message, QWidget* owner = nullptr);

// Where a window sends the error messages that reach it: the standard report in the program,
// a stand-in of the test's in tests.
using TErrorReport = std::function<void(const QString& message)>;
TErrorReport StandardErrorReport();

// The text shown for a message: it ends with a full stop, as the standard report writes it.
QString ErrorReportText(const QString& message);

// The application's title, also the caption of its message boxes.
QString ApplicationTitle();
