#pragma once
#include "platform/Form.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// The settings dialog: switches background music and sound effects. It changes only the two switches
// in memory; the launcher stores them when it closes.
class TfSettei : public Form {
    Q_OBJECT
public:
    explicit TfSettei(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QCheckBox* SoundOn;
    QCheckBox* MusicOn;
    QPushButton* bOK;
    QPushButton* bCancel;

    // Ticks the boxes from the switches as they are now.
    void FormShow() override;
    void FormPaint() override;
    void bOKClick();
    void bCancelClick();
};
