// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QDialog;

// Marks a top-level window that stays usable (clickable, draggable) while the application runs a
// modal loop: the frog's stage and its balloon. Marking a window that an active modal scope has
// disabled gives it its input back at once; unmarking takes effect from the next scope on.
// GUI thread only.
void SetUsableUnderModal(QWidget* window, bool usable = true);
bool IsUsableUnderModal(const QWidget* window);

// While alive, every other top-level widget of the application except `modal` (and its children)
// and the windows marked usable takes no input (disabled), as a modal loop on Windows disables the
// application's other windows; each gets its own enabled state back after.
// Nests. Only windows on screen when the scope starts are disabled, as the platform does: a
// window shown later (a second message box) is usable, and opens a scope of its own if it is
// modal. The user cannot close a disabled window either, and activating one hands the
// activation to the modal window. GUI thread only.
class TModalScope {
public:
    explicit TModalScope(QWidget* modal);
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

    QWidget* Modal() const { return FModal; }
    // Whether this scope took the input from window (so far, and still).
    bool Disabled(const QWidget* window) const;
    // Gives window its input back now if this scope took it; answers whether it did.
    bool Release(QWidget* window);

private:
    QPointer<QWidget> FModal;
    QVector<QPointer<QWidget>> FDisabled;
    // The control that had the focus in each window disabled: disabling takes it away, and it
    // gets it back, so a dialog closed with Esc leaves the keys on the button that opened it.
    QHash<const QWidget*, QPointer<QWidget>> FFocusOf;
    void GiveBack(QWidget* window);
};

// The application's replacement for QDialog::exec(): shows `dialog` window-modal-free
// (Qt::NonModal) with a TModalScope active and runs a nested QEventLoop until it is finished;
// returns dialog.result(). Qt's own modality would take the mouse from every other window, the
// stage and the balloon included, with no way to exempt them.
int ExecModal(QDialog& dialog);
