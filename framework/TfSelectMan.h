#pragma once
#include "framework/KeyFocus.h"
#include "platform/Form.h"

#include <array>

class PaintBox;
class Label;
class GraphicControl;

// The opponent choice: the five characters side by side; pressing one ends the dialog with its
// number (1 to 5) as the modal result. There is no cancel: where the window system still offers a
// close control, the dialog ends with CloseResult, which its caller sets. The keyboard starts on the
// first character; the arrows and Tab move, Return or Space chooses as a press does.
class TfSelectMan : public Form, public KeyTable {
    Q_OBJECT
public:
    explicit TfSelectMan(QWidget* parent = nullptr);

    std::array<PaintBox*, 5> Chara{};
    std::array<Label*, 5> Labels{};

    // The character's name as the dialog labels it, for number 1 to 5.
    static QString CharacterName(int number);

    void Chara1Paint(GraphicControl* sender);
    void Chara1MouseDown(GraphicControl* sender);

    // --- the keyboard: each character is a Button place numbered as the character (1 to 5)
    static TablePlace PlaceOf(int number) { return {TablePlace::Kind::Button, number}; }
    KeyFocus& Keys() const { return *keys_; }
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    // A screen reader sees each character as a button by its name, the keyboard's focus as the focus.
    QObject* AccessibleFocus() const override { return keys_->FocusedObject(); }

    void FormShow() override;

private:
    KeyFocus* keys_;
};
