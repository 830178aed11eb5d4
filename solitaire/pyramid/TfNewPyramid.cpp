#include "TfNewPyramid.h"

#include "cards/Pictures.h"
#include "cards/ShowCard.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "framework/Sound.h"
#include "platform/Controls.h"
#include "platform/Timer.h"

#include <QAction>
#include <QMenu>

namespace {

// Pyramid rows, 45 pixels apart so each lower row overlaps the one above.
constexpr int kApexLeft = 300, kRowIndent = 50, kColumnPitch = 90, kPyramidTop = 10, kRowPitch = 45;

// The frame of the stock and waste and the places inside it.
constexpr int kBevelLeft = 8, kBevelTop = 8;
constexpr QPoint kStockOffset(5, 5), kWasteOffset(95, 5), kReturnOffset(31, 31);
constexpr int kReturnSize = 32;

constexpr QRect kGaugeBounds(16, 144, 17, 24);
constexpr int kTickMs = 100;
} // namespace

TfNewPyramid::TfNewPyramid()
{
    Tag = kPyramid;
    SetCaption(GameRow(kPyramid).Caption);
    iBack->SetBounds(0, 0, 41, 25);

    YamaGauge = new Gauge(this);
    YamaGauge->SetName("YamaGauge");
    YamaGauge->SetBounds(kGaugeBounds.x(), kGaugeBounds.y(), kGaugeBounds.width(), kGaugeBounds.height());
    YamaGauge->MaxValue = PyramidTable::kStockCards;
    YamaGauge->SetProgress(0);
    YamaGauge->SetParent(this);

    Bevel1 = new Bevel(this);
    Bevel1->SetName("Bevel1");
    Bevel1->SetShape(Bevel::Shapes::Frame);
    Bevel1->SetParent(this);

    // Made before the cards, so the stock card lies over it.
    iReturn = new Image(this);
    iReturn->SetName("iReturn");
    iReturn->SetBounds(kOffTableLeft, 0, kReturnSize, kReturnSize);
    iReturn->OnClick = [this](GraphicControl*) { iReturnClick(); };
    iReturn->SetParent(this);

    iBlock = new Image(this);
    iBlock->SetName("iBlock");
    iBlock->AutoSize = true;
    iBlock->SetVisible(false);
    SetProgramPicture(iBlock, "iBlock", {PyramidFinale::kBlockWidth, PyramidFinale::kBlockHeight});

    mOpen = AddMenuItem(mOption, "mOpen", "ｵｰﾌﾟﾝﾓｰﾄﾞ(&O)", [this] { mOpenClick(); });
    mOption->removeAction(mOpen);
    mOption->insertAction(mColorDialog, mOpen);
    mOpen->setCheckable(true);
    mOpen->setChecked(false);

    Timer1 = new Timer(this, kTickMs);
    Timer1->setObjectName("Timer1");
    Timer1->OnTimer = [this](Timer*) { Timer1Timer(); };
}

TfNewPyramid::~TfNewPyramid() = default;

QPoint TfNewPyramid::PlaceOf(int n, PyramidPlace place) const
{
    const QPoint bevel(Bevel1->Left(), Bevel1->Top());
    switch (place) {
    case PyramidPlace::Pyramid: {
        const int r = PyramidTable::RowOf(n), j = n - PyramidTable::FirstOfRow(r);
        return {kApexLeft - kRowIndent * r + kColumnPitch * j, kPyramidTop + kRowPitch * r};
    }
    case PyramidPlace::Stock: return bevel + kStockOffset;
    case PyramidPlace::Waste: return bevel + kWasteOffset;
    case PyramidPlace::Off: break;
    }
    return {kOffTableLeft, 0};
}

// ---------------------------------------------------------------- events and menu commands

void TfNewPyramid::FormShow()
{
    UseGameRow(GameRow(kPyramid));
    TfBaseForm::FormShow();
    iReturn->SetBounds(kOffTableLeft, 0, kReturnSize, kReturnSize);
    if (Sheets.iReturn) iReturn->SetPicturesOf(*Sheets.iReturn);
    Bevel1->SetBounds(kBevelLeft, kBevelTop, 2 * (CardProto->Width() + 8), CardProto->Height() + 10);
    Timer1->SetEnabled(false);
}

void TfNewPyramid::FormPaint()
{
    TfBaseForm::FormPaint();
    if (!Cleared) return;
    // A repaint during the finale shows each block where the animation last drew it, so uncovering
    // the window never disturbs the picture the falling blocks are building.
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    const QImage& block = *iBlock->PictureCanvas(canvas.Ratio()).Picture();
    for (int i = 1; i <= PyramidFinale::kBlocks; ++i)
        if (const auto y = Finale.ShownY(i)) canvas.Draw(Finale.BlockX[std::size_t(i - 1)], *y, block);
}

void TfNewPyramid::mOpenClick()
{
    OpenMode = OpenMode ? 0 : 1;
    mOpen->setChecked(OpenMode != 0);
}

void TfNewPyramid::iReturnClick()
{
    Table.Recycle();
    iReturn->Tag += 1;
    if (iReturn->Tag == 2) TSubUnit::MoveControl(iReturn, kOffTableLeft, 0);
}

void TfNewPyramid::Timer1Timer()
{
    std::vector<PyramidFinale::Move> moves;
    const PyramidFinale::Cue cue = Finale.Step(moves);
    Canvas& canvas = FormCanvas();
    canvas.Mode = CopyMode::Copy;
    const Rect blockRect = TSubUnit::MakeRect(0, 0, PyramidFinale::kBlockWidth, PyramidFinale::kBlockHeight);
    for (const PyramidFinale::Move& m : moves) {
        canvas.CopyRect(TSubUnit::MakeRect(m.x, m.y - PyramidFinale::kStepPx, PyramidFinale::kBlockWidth,
                                           PyramidFinale::kBlockHeight),
                        iBack->PictureCanvas(), blockRect);
        canvas.CopyRect(TSubUnit::MakeRect(m.x, m.y, PyramidFinale::kBlockWidth, PyramidFinale::kBlockHeight),
                        iBlock->PictureCanvas(canvas.Ratio()), blockRect);
    }
    switch (cue) {
    case PyramidFinale::Cue::None: break;
    case PyramidFinale::Cue::Ending: PlayMusicOnce(MidiPlayer, "PyramidE"); break;
    case PyramidFinale::Cue::Reprise: PlayMusic(MidiPlayer, "PyramidF"); break;
    case PyramidFinale::Cue::Over:
        ResetGame();
        Bevel1->SetVisible(true);
        YamaGauge->SetVisible(true);
        Cleared = false;
        Timer1->SetEnabled(false);
        break;
    }
}

// ---------------------------------------------------------------- hooks

void TfNewPyramid::InitGame()
{
    mOpen->setEnabled(false);
    TSubUnit::MoveControl(CardProto, kOffTableLeft, 0);
    iReturn->SetEnabled(true);
    iReturn->Tag = 0;
    // A start during the finale finds the frame hidden; the new game needs it back.
    Bevel1->SetVisible(true);
    YamaGauge->SetVisible(true);
    Table.Clear();
}

void TfNewPyramid::DealCards()
{
    TfBaseForm::DealCards();
    Table.Deal(Deck, OpenMode != 0);
    iReturn->SetBounds(Bevel1->Left() + kReturnOffset.x(), Bevel1->Top() + kReturnOffset.y(), kReturnSize, kReturnSize);
}

void TfNewPyramid::ResetGame()
{
    TfBaseForm::ResetGame();
    Timer1->SetEnabled(false);
    iReturn->SetEnabled(false);
    Table.Reset();
    mOpen->setEnabled(true);
}

void TfNewPyramid::GameCleared()
{
    TfBaseForm::GameCleared();
    Finale.Start();
    Table.ClearTable();
    Bevel1->SetVisible(false);
    YamaGauge->SetVisible(false);
    TSubUnit::MoveControl(iReturn, kOffTableLeft, 0);
    PlayMusic(MidiPlayer, "PyramidF");
    Timer1->SetEnabled(true);
}

bool TfNewPyramid::CardMouseDown(TMAPaintBox* sender, MouseButton button, ShiftState shift, int x, int y)
{
    if (!TfBaseForm::CardMouseDown(sender, button, shift, x, y)) return false;
    if (Table.Click(sender->Tag)) GameCleared();
    return true;
}

void TfNewPyramid::UpdateGauge() { YamaGauge->SetProgress(Table.StockCount); }

// ---------------------------------------------------------------- the rules' view

void TfNewPyramid::CardChanged(int n)
{
    TMAPaintBox* card = Card(n);
    if (!card) return;
    const PyramidCard& c = Table.Cards[std::size_t(n)];
    ShowCard(card, c, PlaceOf(n, c.Place));
}

// No event loop: a click cannot change the pair half-way through its removal.
void TfNewPyramid::ShowNow() { PaintNow(); }
