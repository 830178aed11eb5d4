#pragma once
#include "platform/Form.h"

#include <array>

class PaintBox;
class Label;
class GraphicControl;

// The opponent choice: the five characters side by side; pressing one ends the dialog with its
// number (1 to 5) as the modal result. There is no cancel: where the window system still offers a
// close control, the dialog ends with CloseResult, which its caller sets.
class TfSelectMan : public Form {
    Q_OBJECT
public:
    explicit TfSelectMan(QWidget* parent = nullptr);

    std::array<PaintBox*, 5> Chara{};
    std::array<Label*, 5> Labels{};

    void Chara1Paint(GraphicControl* sender);
    void Chara1MouseDown(GraphicControl* sender);
};
