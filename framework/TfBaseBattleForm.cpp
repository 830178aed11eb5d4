#include "TfBaseBattleForm.h"
#include "cards/CardDraw.h"

#include "TfSelectMan.h"
#include "cards/SubUnit.h"
#include "platform/Controls.h"

namespace {
constexpr int kCharaPitch = 30, kPoseRow = 40;
}

void TfBaseBattleForm::InitGame()
{
    TfBaseForm::InitGame();
    SelectEnemy();
}

void TfBaseBattleForm::SelectEnemy()
{
    // The dialog belongs to this window, so the window system minimises and restores the two together.
    auto* dialog = Form::Create<TfSelectMan>(this);
    // Closing a dialog that should have no close control keeps the last character (the first at first).
    dialog->CloseResult = EnemyNo >= 1 && EnemyNo <= 5 ? EnemyNo : 1;
    EnemyNo = dialog->ShowModal();
    dialog->Release();
    activateWindow();
}

void TfBaseBattleForm::DrawCharacter(GraphicControl* box, int pose)
{
    if (!Sheets.CharaParent) return;
    const int n = box->Tag;
    const Rect source = TSubUnit::MakeRect((n - 1) * kCharaPitch, pose == 0 ? 0 : kPoseRow, kCharaWidth, kCharaHeight);
    Canvas& canvas = box->ControlCanvas();
    canvas.CopyRect({0, 0, kCharaWidth, kCharaHeight}, Sheets.CharaParent->PictureCanvas(canvas.Ratio()), source);
}
