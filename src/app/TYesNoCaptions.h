// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// While one lives, the balloons' "&Yes" and "&No" buttons speak the game's language ("&Да" and
// "&Нет" in Russian): the frog asks the grown-ups a question in that language, whose answer must
// not be a guess. The buttons are
// renamed as they are first shown or painted, before anyone sees them. GUI thread.
class TYesNoCaptions : public QObject {
    Q_OBJECT
public:
    TYesNoCaptions();
    ~TYesNoCaptions() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
