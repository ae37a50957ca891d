// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TModalScope.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QWindow>

#include <algorithm>

namespace {

const char* const UsableProperty = "kvUsableUnderModal";

// The scopes alive, innermost last.
QVector<TModalScope*>& Scopes() {
    static QVector<TModalScope*> scopes;
    return scopes;
}

// A window that belongs to `root` (is it, or a window parented to it) shares its fate.
bool BelongsTo(const QWidget* window, const QWidget* root) {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == root)
            return true;
    }
    return false;
}

bool BelongsToUsable(const QWidget* window) {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (IsUsableUnderModal(w))
            return true;
    }
    return false;
}

bool DisabledByAnyScope(const QWidget* window) {
    const QVector<TModalScope*>& scopes = Scopes();
    return std::any_of(scopes.begin(), scopes.end(),
                       [window](const TModalScope* scope) { return scope->Disabled(window); });
}

// Disabling a window disables the windows parented to it as well; a window that must stay
// usable gets its input back, unless its own owner had taken it.
void KeepEnabled(QWidget* window) {
    if (window->testAttribute(Qt::WA_Disabled) && !window->testAttribute(Qt::WA_ForceDisabled))
        window->setEnabled(true);
}

// What the platform does for a window a modal loop has disabled: the user cannot close it, and
// activating it brings the modal window forward instead.
class TDisabledWindowGuard : public QObject {
public:
    static void Install() {
        static TDisabledWindowGuard* guard = nullptr;
        if (!guard) {
            guard = new TDisabledWindowGuard;
            qApp->installEventFilter(guard);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (Scopes().isEmpty() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !DisabledByAnyScope(widget))
            return false;
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::WindowActivate) {
            QWidget* modal = Scopes().back()->Modal();
            if (modal && modal->isVisible())
                modal->activateWindow();
        }
        return false;
    }
};

} // namespace

void SetUsableUnderModal(QWidget* window, bool usable) {
    if (!window)
        return;
    window->setProperty(UsableProperty, usable);
    if (!usable)
        return;
    for (TModalScope* scope : Scopes())
        scope->Release(window);
    if (!Scopes().isEmpty())
        KeepEnabled(window);
}

bool IsUsableUnderModal(const QWidget* window) {
    return window && window->property(UsableProperty).toBool();
}

TModalScope::TModalScope(QWidget* modal) : FModal(modal) {
    TDisabledWindowGuard::Install();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (BelongsTo(window, modal) || BelongsToUsable(window))
            continue;
        if (!window->isVisible() || !window->isEnabled())
            continue;
        FFocusOf.insert(window, window->focusWidget());
        window->setEnabled(false);
        FDisabled.append(window);
    }
    for (QWidget* window : windows) {
        if (BelongsTo(window, modal) || BelongsToUsable(window))
            KeepEnabled(window);
    }
    Scopes().append(this);
}

TModalScope::~TModalScope() {
    Scopes().removeAll(this);
    // Last disabled first, so that a window and the windows parented to it end as they began.
    for (auto it = FDisabled.rbegin(); it != FDisabled.rend(); ++it) {
        if (*it)
            GiveBack(*it);
    }
}

void TModalScope::GiveBack(QWidget* window) {
    window->setEnabled(true);
    const QPointer<QWidget> focus = FFocusOf.take(window);
    // Set on an inactive window too: it becomes the control that takes the focus when the
    // window is activated again.
    if (focus && focus->isEnabled() && focus->isVisible() && window->focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
}

bool TModalScope::Disabled(const QWidget* window) const {
    return window && std::any_of(FDisabled.begin(), FDisabled.end(),
                                 [window](const QPointer<QWidget>& w) { return w == window; });
}

bool TModalScope::Release(QWidget* window) {
    if (!Disabled(window))
        return false;
    FDisabled.removeAll(window);
    GiveBack(window);
    return true;
}

int ExecModal(QDialog& dialog) {
    QPointer<QDialog> guard(&dialog);
    dialog.setWindowModality(Qt::NonModal);
    TModalScope scope(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.activateWindow();
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    return guard ? guard->result() : QDialog::Rejected;
}
