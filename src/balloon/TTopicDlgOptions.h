// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/TTopicsList.h"

#include <QImage>

// What the guide and the hint balloon have in common: an icon, a title, the topics and a
// description, and the reading of the first two sub-properties of their form text. GUI thread.
class TTopicDlgOptions : public TUpdatableOptions {
public:
    // A null image is no icon; icons are kept in 32-bit ARGB.
    const QImage& Icon() const { return FIcon; }
    void SetIcon(const QImage& value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString& value) { SetField(FTitle, value); }
    // Every edit of the topics notifies.
    TTopicsList& Topics() { return FTopics; }
    const TTopicsList& Topics() const { return FTopics; }
    // Copies value in; none clears the topics.
    void SetTopics(const TStringList* value);
    QString Description() const { return FDescription; }
    void SetDescription(const QString& value) { SetField(FDescription, value); }

protected:
    TTopicDlgOptions();
    // Reads the property if it is Topics.*, Icon.Data, Title or Description; false for any
    // other. A deeper name under any but the first two fails as unknown.
    bool ReadCommonProperty(const TFormProperty& property, int depth);

    QImage FIcon;
    QString FTitle;
    TTopicsList FTopics;
    QString FDescription;
};
