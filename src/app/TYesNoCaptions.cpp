// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TYesNoCaptions.h"

#include "widgets/TOffice97Button.h"

#include <QCoreApplication>
#include <QEvent>

// Filters events on the application object, which must already exist, so buttons made later are
// caught without registration.
TYesNoCaptions::TYesNoCaptions() {
    QCoreApplication::instance()->installEventFilter(this);
}

TYesNoCaptions::~TYesNoCaptions() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TYesNoCaptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Paint)
        return false;
    auto* button = qobject_cast<TOffice97Button*>(watched);
    if (button == nullptr)
        return false;
    if (button->Caption() == QLatin1String("&Yes"))
        button->SetCaption(tr("&Да"));
    else if (button->Caption() == QLatin1String("&No"))
        button->SetCaption(tr("&Нет"));
    // The event still reaches the button, so the same paint draws the new caption.
    return false;
}
