// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QRadioButton;
class TFramePlacement;

// The difficulty dialog: three radio buttons, one per level. Choosing a level other than the
// checked one tells it through LevelChosen (the program stores it in the main window) and
// closes the dialog; the close box closes it with no change. On the keyboard the arrows move
// between the levels without choosing, Space or Enter chooses the focused one (Enter on the
// level already chosen closes the dialog, as an OK would) and Esc closes with no change. Its
// frame is centred over the main window's every time it opens. Lives
// on the GUI thread, created once at start and shown modally on demand.
class TfConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfConfig(QWidget* owner);

    QRadioButton* rdEasy;
    QRadioButton* rdNormal;
    QRadioButton* rdHard;

signals:
    void LevelChosen(int level);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Made once, the dialog speaks the language in use each time it opens.
    void ShowTexts();
    void rdEasyClick();
    void rdNormalClick();
    void rdHardClick();
    void ChooseLevel(int level);
    QPoint PlaceOverOwner(QSize outer) const;

    TFramePlacement* FPlacement;
};
