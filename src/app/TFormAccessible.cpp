// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFormAccessible.h"

#include "app/TExerciseForm.h"
#include "app/TfMain.h"
#include "stage/TAssistantStage.h"
#include "widgets/TAnnouncer.h"

#include <QFrame>

namespace {

// The balloon whose client panel widget is; the game knows the balloon only by its class name,
// as it speaks to the assistant alone.
const QWidget* BalloonOfPanel(const QWidget* widget) {
    if (widget->objectName() != QLatin1String("ClientPanel"))
        return nullptr;
    const QWidget* parent = widget->parentWidget();
    return parent != nullptr && parent->inherits("TAssistantBalloon") ? parent : nullptr;
}

bool IsLine(const QWidget* widget) {
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame != nullptr &&
           (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

} // namespace

TFormAccessible::TFormAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QString TFormAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name)
        if (const QWidget* balloon = BalloonOfPanel(widget()))
            return balloon->accessibleName();
    return QAccessibleWidget::text(kind);
}

void TFormAccessible::Install() {
    // Once for the program: Qt asks the factories in the order they were installed.
    static const bool installed = [] {
        QAccessible::installFactory(&TFormAccessible::Factory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* TFormAccessible::Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (qobject_cast<TfMain*>(widget) || qobject_cast<TExerciseForm*>(widget) ||
        qobject_cast<TAssistantStage*>(widget))
        return new TFormAccessible(widget, QAccessible::Window);
    if (qobject_cast<TAnnouncer*>(widget))
        return new TFormAccessible(widget, QAccessible::Notification);
    if (IsLine(widget))
        return new TFormAccessible(widget, QAccessible::Separator);
    if (BalloonOfPanel(widget) != nullptr)
        return new TFormAccessible(widget);
    return nullptr;
}
