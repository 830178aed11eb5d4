/*
 * Builds a dialog of fixed layout in the constructor and leaves what changes later to the form's
 * hooks: showing centres it and focuses OK, painting fills the background, and a new pixel ratio
 * redraws the icon. OK closes the box through its modal result. The button outside the client area
 * only sets DebugMode, which nothing here shows or resets.
 */
#include "TAboutBox.h"

#include "cards/Pictures.h"
#include "cards/ProgramValues.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Shared by the panel and the form's own background, so that the two match.
const QColor kButtonFace(212, 208, 200);
constexpr const char* kCredits[] = {
    "Copyright (C) Pikotto 開発チーム",
    "ひとりで遊べるトランプゲーム集",
};
constexpr int kCreditsTop = 60;
// The two credits land at 60 and 78 in the panel; a third would go to 96.
constexpr int kCreditsStep = 18;

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = Place(new QLabel(text, parent), name, left, top, 0, 0);
    // The label was placed 0 by 0 and would show nothing without taking the size of its text.
    label->adjustSize();
    return label;
}

// The standard OK button's check mark.
QIcon CheckMark()
{
    QPixmap glyph(16, 16);
    // A new pixmap has undefined contents, so it is cleared before painting; the button's face
    // then shows around the mark.
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12.5), QPointF(13.5, 3.5)}));
    return QIcon(glyph);
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : Form(parent)
{
    setObjectName("AboutBox");
    SetCaption("バージョン情報");
    SetBorderStyle(BorderStyle::Dialog);
    SetClientSize(329, 224);
    SetFormFont(PixelFont("ＭＳ ゴシック", 12), Qt::black);

    QWidget* client = ClientParent(this);
    Panel1 = new Panel(client, "Panel1", {15, 15, 298, 162});
    Panel1->SetBevels(Panel::Bevel::Lowered, Panel::Bevel::Raised);
    Panel1->SetColor(kButtonFace);

    ProgramIcon = Place(new QLabel(Panel1), "ProgramIcon", 15, 15, 32, 32);
    // Fits the picture into the 32 by 32 label whatever number of pixels it was drawn with.
    ProgramIcon->setScaledContents(true);
    ShowProgramIcon();
    ProductName = NewLabel(Panel1, "ProductName", "Pikotto", 64, 19);
    Version = NewLabel(Panel1, "Version", "Version 2.0", 64, 35);
    int top = kCreditsTop;
    int n = 0;
    for (const char* line : kCredits) {
        NewLabel(Panel1, QStringLiteral("Credit%1").arg(++n), QString::fromUtf8(line), 64, top);
        top += kCreditsStep;
    }

    OKButton = NewButton(client, "OKButton", "OK", {114, 187, 103, 30}, [this] { OKButtonClick(); });
    OKButton->setIcon(CheckMark());
    // Out of the client area, so never seen or clicked; the keyboard still reaches it.
    Button1 = NewButton(client, "Button1", "デバッグモード", {122, 321, 134, 35}, [this] { Button1Click(); });
    setTabOrder(OKButton, Button1);
    DefaultButton = CancelButton = OKButton;
}

void TAboutBox::FormShow()
{
    CenterOnScreen();
    OKButton->setFocus();
}

void TAboutBox::FormRatioChanged() { ShowProgramIcon(); }

void TAboutBox::ShowProgramIcon()
{
    ProgramIcon->setPixmap(QPixmap::fromImage(ProgramPicture(kProgramPicture, kProgramPictureSize, PixelRatio())));
}

void TAboutBox::FormPaint()
{
    Canvas& canvas = FormCanvas();
    canvas.BrushColor = kButtonFace;
    canvas.FillRect({0, 0, ClientWidth(), ClientHeight()});
}

void TAboutBox::OKButtonClick()
{
    SetModalResult(1);
    // Without a modal loop there is nothing for the result to end, so the box closes itself.
    if (!isModal()) Close();
}

void TAboutBox::Button1Click() { DebugMode = true; }
