// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

// Moves the keyboard focus along a column of controls with the arrow keys: Up and Left to the
// control before, Down and Right to the one after, stopping at either end. The arrows are
// taken from the controls, so an arrow never checks a radio button by itself. GUI thread only.
class TArrowNavigation : public QObject {
    Q_OBJECT
public:
    TArrowNavigation(std::initializer_list<QWidget*> controls, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> FControls;
};
