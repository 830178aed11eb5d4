/*
 * The check boxes are a working copy of two global switches: showing the dialog loads them, OK
 * writes both back and closes, and Cancel closes without writing, so ticks dropped that way are
 * overwritten at the next show.
 */
#include "TfSettei.h"
#include "framework/Sound.h"

#include "platform/Fonts.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {
const QColor kButtonFace(212, 208, 200);
}

TfSettei::TfSettei(QWidget* parent) : Form(parent)
{
    setObjectName("fSettei");
    SetCaption("設定");
    SetBorderStyle(BorderStyle::Dialog);
    SetClientSize(247, 100);
    SetFormFont(PixelFont("ＭＳ 明朝", 13), Qt::black);

    QWidget* client = ClientParent(this);
    GroupBox1 = NewGroupBox(client, "GroupBox1", "音の設定", {16, 16, 137, 73});
    SoundOn = NewCheckBox(GroupBox1, "SoundOn", "効果音をつける", {8, 24, 121, 17});
    MusicOn = NewCheckBox(GroupBox1, "MusicOn", "ＢＧＭをつける", {8, 48, 121, 17});
    bOK = NewButton(client, "bOK", "OK", {168, 16, 73, 25}, [this] { bOKClick(); });
    bCancel = NewButton(client, "bCancel", "ｷｬﾝｾﾙ", {168, 48, 73, 25}, [this] { bCancelClick(); });
    DefaultButton = bOK;
    CancelButton = bCancel;
}

void TfSettei::FormShow()
{
    CenterOnScreen();
    MusicOn->setChecked(MusicEnabled);
    SoundOn->setChecked(SoundEnabled);
}

void TfSettei::FormPaint()
{
    Canvas& canvas = FormCanvas();
    canvas.BrushColor = kButtonFace;
    // The fill covers the whole client area at its current size, so no part keeps an earlier
    // colour.
    canvas.FillRect({0, 0, ClientWidth(), ClientHeight()});
}

void TfSettei::bOKClick()
{
    // Both switches are written before Close, so whoever runs after the dialog already finds the
    // new values.
    MusicEnabled = MusicOn->isChecked();
    SoundEnabled = SoundOn->isChecked();
    Close();
}

void TfSettei::bCancelClick() { Close(); }
