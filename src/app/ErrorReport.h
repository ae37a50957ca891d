#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

// The application's standard error report: an error that reaches the application is shown in
// a message box with the application's title, a stop icon and the error's message.
void ShowException(const std::exception& error, QWidget* owner = nullptr);
void ShowErrorMessage(const QString& message, QWidget* owner = nullptr);

// The text shown for a message: it ends with a full stop, as the standard report writes it.
QString ErrorReportText(const QString& message);

// Tests take the reports instead of a modal box; an empty function restores the box.
void SetErrorReporterForTesting(std::function<void(const QString&)> reporter);

// The application's title, also the caption of its message boxes.
QString ApplicationTitle();
