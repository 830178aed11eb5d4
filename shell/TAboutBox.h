#pragma once
#include "platform/Form.h"

class Panel;
class QLabel;
class QPushButton;

// The About box: the program's name and version. Below its client area, out of sight but third in the
// tab order, lies the button that switches on debug mode for the rest of the run: Tab from the OK
// button, then Space.
class TAboutBox : public Form {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    Panel* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QPushButton* OKButton;
    QPushButton* Button1;

    void FormShow() override;
    void FormPaint() override;
    void FormRatioChanged() override;
    void OKButtonClick();
    // Sets DebugMode and leaves the box as it is.
    void Button1Click();

private:
    // ProgramIcon := the program's icon drawn for the box's device pixel ratio.
    void ShowProgramIcon();
};
