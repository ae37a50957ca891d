// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// While one lives, the balloons' "&Yes" and "&No" buttons read "&Да" and "&Нет": the frog asks
// a Russian question of the grown-ups, whose answer must not be a guess. The buttons are
// renamed as they are first shown or painted, before anyone sees them. GUI thread.
class TYesNoCaptions : public QObject {
    Q_OBJECT
public:
    TYesNoCaptions();
    ~TYesNoCaptions() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
