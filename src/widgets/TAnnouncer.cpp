// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TAnnouncer.h"

#include <QAccessible>

TAnnouncer::TAnnouncer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("Announcer"));
    // Never painted nor reached by the keys; only its accessible events matter.
    hide();
    setFocusPolicy(Qt::NoFocus);
}

void TAnnouncer::Say(QWidget* near, const QString& line) {
    if (near == nullptr || !QAccessible::isActive())
        return;
    QWidget* window = near->window();
    auto* announcer = window->findChild<TAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    if (announcer == nullptr)
        announcer = new TAnnouncer(window);
    // The name change carries the line itself; the showing is what makes it spoken.
    announcer->setAccessibleName(line);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
