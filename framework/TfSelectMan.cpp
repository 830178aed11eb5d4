/*
 * Shows five characters with their names and ends the dialog with the number of the one chosen. A
 * mouse press and a key action meet in Chara1MouseDown, which makes the box's tag the modal
 * result. The same tag, 1 to 5, selects the picture drawn and identifies the keyboard place, so
 * the three must stay in step.
 */
#include "TfSelectMan.h"

#include "TfBaseBattleForm.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace {
constexpr int kBoxTop = 48, kLabelTop = 104;
constexpr int kBoxLeft[5] = {32, 104, 184, 264, 336};
constexpr int kLabelLeft[5] = {32, 100, 176, 264, 328};
constexpr const char* kNames[5] = {"サル", "おばけ", "ろぼっと", "きのこ", "どっぺー"};
} // namespace

TfSelectMan::TfSelectMan(QWidget* parent) : Form(parent), keys_(new KeyFocus(*this, *this))
{
    SetCaption("敵キャラの選択");
    SetBorderStyle(BorderStyle::DialogNoClose);
    SetFormFont(PixelFont("ＭＳ 明朝", 13), Qt::black);
    SetBounds(220, 196, 406, 175);
    // The index starts at 0 and the tag at 1: i = 2 makes Chara3 with tag 3 at left 184.
    for (int i = 0; i < 5; ++i) {
        auto* box = new PaintBox(this);
        box->SetName("Chara" + QString::number(i + 1));
        box->Tag = i + 1;
        box->SetBounds(kBoxLeft[i], kBoxTop, TfBaseBattleForm::kCharaWidth, TfBaseBattleForm::kCharaHeight);
        box->SetParent(this);
        box->OnPaint = [this](GraphicControl* c) { Chara1Paint(c); };
        box->OnMouseDown = [this](GraphicControl* c, MouseButton, ShiftState, int, int) { Chara1MouseDown(c); };
        box->AccessibleName = CharacterName(i + 1);
        box->AccessibleRole = QAccessible::Button;
        Chara[std::size_t(i)] = box;

        auto* label = new Label(this);
        label->SetName("Label" + QString::number(i + 1));
        label->SetBounds(kLabelLeft[i], kLabelTop, 0, 0);
        label->SetParent(this);
        label->SetCaption(CharacterName(i + 1));
        Labels[std::size_t(i)] = label;
    }
}

QString TfSelectMan::CharacterName(int number)
{
    // A number outside 1 to 5 gives an empty string instead of reading beyond the table.
    return number >= 1 && number <= 5 ? QString::fromUtf8(kNames[number - 1]) : QString();
}

void TfSelectMan::Chara1Paint(GraphicControl* sender) { TfBaseBattleForm::DrawCharacter(sender, 0); }

void TfSelectMan::Chara1MouseDown(GraphicControl* sender) { SetModalResult(sender->Tag); }

// The keyboard starts on the first character.
void TfSelectMan::FormShow() { keys_->Focus(PlaceOf(1)); }

std::vector<KeyPlace> TfSelectMan::KeyPlaces()
{
    std::vector<KeyPlace> places;
    for (std::size_t i = 0; i < Chara.size(); ++i)
        places.push_back({PlaceOf(Chara[i]->Tag), Chara[i]->BoundsRect(), Chara[i], Labels[i]->Caption(), {}});
    return places;
}

void TfSelectMan::KeyAct(const TablePlace& place)
{
    // A place that matches no box leaves the dialog open.
    for (PaintBox* box : Chara)
        if (PlaceOf(box->Tag) == place) return Chara1MouseDown(box);
}
