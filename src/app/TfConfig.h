#pragma once

#include <QDialog>

class QRadioButton;

// The difficulty dialog: three radio buttons, one per level. Choosing a level other than the
// checked one tells it through LevelChosen (the program stores it in the main window) and
// closes the dialog; the close box closes it with no change. Lives on the GUI thread, created
// once at start and shown modally on demand.
class TfConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfConfig(QWidget* owner);

    QRadioButton* rdEasy;
    QRadioButton* rdNormal;
    QRadioButton* rdHard;

signals:
    void LevelChosen(int level);

private:
    void rdEasyClick();
    void rdNormalClick();
    void rdHardClick();
    void ChooseLevel(int level);
};

extern TfConfig* fConfig;
