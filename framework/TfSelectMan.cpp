/*
 * Builds a dialog of five picture boxes, each with a label below it, and turns a press on a
 * picture into the dialog's result. Each box carries its number in Tag, which the constructor sets
 * and the mouse handler hands on, so all five can share one paint and one mouse handler.
 */
#include "TfSelectMan.h"

#include "TfBaseBattleForm.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace {
constexpr int kBoxTop = 48, kLabelTop = 104;
// The two position arrays and kNames are read with the same index and must stay in step.
constexpr int kBoxLeft[5] = {32, 104, 184, 264, 336};
constexpr int kLabelLeft[5] = {32, 100, 176, 264, 328};
constexpr const char* kNames[5] = {"サル", "おばけ", "ろぼっと", "きのこ", "どっぺー"};
} // namespace

TfSelectMan::TfSelectMan(QWidget* parent) : Form(parent)
{
    SetCaption("敵キャラの選択");
    SetBorderStyle(BorderStyle::DialogNoClose);
    SetFormFont(PixelFont("ＭＳ 明朝", 13), Qt::black);
    SetBounds(220, 196, 406, 175);
    for (int i = 0; i < 5; ++i) {
        auto* box = new PaintBox(this);
        box->SetName("Chara" + QString::number(i + 1));
        // The tag becomes the modal result, so it counts from 1 as NewEnemy does: the third box, i
        // = 2, gives 3.
        box->Tag = i + 1;
        box->SetBounds(kBoxLeft[i], kBoxTop, TfBaseBattleForm::kCharaWidth, TfBaseBattleForm::kCharaHeight);
        box->SetParent(this);
        box->OnPaint = [this](GraphicControl* c) { Chara1Paint(c); };
        box->OnMouseDown = [this](GraphicControl* c, MouseButton, ShiftState, int, int) { Chara1MouseDown(c); };
        Chara[std::size_t(i)] = box;

        auto* label = new Label(this);
        label->SetName("Label" + QString::number(i + 1));
        label->SetBounds(kLabelLeft[i], kLabelTop, 0, 0);
        label->SetParent(this);
        label->SetCaption(QString::fromUtf8(kNames[i]));
        Labels[std::size_t(i)] = label;
    }
}

void TfSelectMan::Chara1Paint(GraphicControl* sender) { TfBaseBattleForm::DrawCharacter(sender, 0); }

void TfSelectMan::Chara1MouseDown(GraphicControl* sender) { SetModalResult(sender->Tag); }
