#include "tests/support/TwoScreens.h"
#include "cards/Pictures.h"
#include "cards/TMAPaintBox.h"
#include "cribbage/TfCribage.h"
#include "shell/GameCatalog.h"
#include "platform/Controls.h"
#include "platform/TimeScale.h"
#include "shell/Program.h"
#include "shell/TAboutBox.h"
#include "shell/TMainForm.h"
#include "solitaire/clover/TfFifteen.h"
#include "solitaire/couple/TfNewCouple.h"
#include "solitaire/klondike/TfCrondike.h"
#include "solitaire/puzzle/TfNewPuzzle.h"
#include "tools/tableshots/TableShots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const bool kTwoScreens =
    UseTwoOffscreenScreens("pikotto-two-game-screens.json", 1024, 768); // before main makes the application

// The device pixels of a picture, without its ratio.
QImage Devices(const QImage& picture, const QRect& logical)
{
    const int r = int(picture.devicePixelRatio());
    QImage out = picture.copy(QRect(logical.topLeft() * r, logical.size() * r)).convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1);
    return out;
}
QImage Devices(const QImage& picture)
{
    return Devices(picture, QRect(QPoint(), picture.deviceIndependentSize().toSize()));
}

QImage Enlarged(const QImage& picture)
{
    return Devices(picture).scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The picture with a rectangle painted black, to compare what lies around it.
QImage Blanked(QImage picture, const QRect& r)
{
    QPainter(&picture).fillRect(r, Qt::black);
    return picture;
}

class RatioChange : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(kTwoScreens);
        SetTimeScale(0.001);
        launcher_ = CreateLauncher();
    }
    static void TearDownTestSuite()
    {
        launcher_->IsMainForm = false;
        delete launcher_;
        launcher_ = nullptr;
        SetTimeScale(1);
    }
    void SetUp() override
    {
        plain_ = ScreenOfRatio(1);
        dense_ = ScreenOfRatio(2);
        ASSERT_TRUE(plain_ && dense_);
    }
    // Moves the window onto `screen` and lets it settle there, its picture repainted.
    static void MoveOnto(Form* form, const QScreen* screen)
    {
        form->MoveTo(screen->geometry().x() + 10, 10);
        QApplication::processEvents();
        form->FlushPaint();
    }

    static TMainForm* launcher_;
    QScreen* plain_ = nullptr;
    QScreen* dense_ = nullptr;
};
TMainForm* RatioChange::launcher_ = nullptr;

} // namespace

// Every picture a game draws into while it runs follows its window from a 1x screen to a 2x one and
// back, at the same logical size; where a finale runs, its next frame reaches the window device pixel
// for device pixel, not stretched from another ratio.
TEST_F(RatioChange, TheGamesRunTimePicturesFollowTheirWindow)
{
    struct Row {
        GameTag tag;
        std::vector<const char*> pictures;
        bool won;                              // the finale runs
        std::function<void(TfBaseForm*)> tick; // one frame of it
        const char* frame;                     // the picture that frame copies onto the window
    } const rows[] = {
        {kCrondike,
         {"iMainBack"},
         true,
         [](TfBaseForm* g) { static_cast<TfCrondike*>(g)->LastTimerTimer(); },
         "iMainBack"},
        {kCouple,
         {"iCard", "iMainBack"},
         true,
         [](TfBaseForm* g) { static_cast<TfNewCouple*>(g)->LastTimerTimer(); },
         "iMainBack"},
        {kCribage,
         {"offScreen", "imgLastMsg"},
         true,
         [](TfBaseForm* g) { static_cast<TfCribage*>(g)->tmrLastTimer(); },
         "offScreen"},
        {kPuzzle, {"iCard", "LastImage"}, false, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(GameRow(row.tag).Name);
        const std::unique_ptr<TfBaseForm> game = OpenDealtGame(row.tag, plain_);
        ASSERT_EQ(game->PixelRatio(), 1);
        if (row.won) game->GameCleared();
        std::vector<QSizeF> sizes;
        for (const char* name : row.pictures) {
            const Image* image = game->Find<Image>(name);
            ASSERT_NE(image, nullptr) << name;
            sizes.push_back(image->Picture().deviceIndependentSize());
            EXPECT_FALSE(sizes.back().isEmpty()) << name;
        }
        for (QScreen* screen : {dense_, plain_}) {
            const int r = int(screen->devicePixelRatio());
            SCOPED_TRACE(r);
            MoveOnto(game.get(), screen);
            ASSERT_EQ(game->PixelRatio(), r);
            for (std::size_t i = 0; i < row.pictures.size(); ++i) {
                const QImage& p = game->Find<Image>(row.pictures[i])->Picture();
                EXPECT_EQ(p.devicePixelRatio(), r) << row.pictures[i];
                EXPECT_EQ(p.deviceIndependentSize(), sizes[i]) << row.pictures[i];
            }
            if (!row.tick) continue;
            row.tick(game.get());
            const QImage& frame = game->Find<Image>(row.frame)->Picture();
            const QRect client(0, 0, game->ClientWidth(), game->ClientHeight());
            EXPECT_EQ(Devices(game->BackingPicture(), client), Devices(frame, client)) << "the frame on the window";
        }
        game->Close();
    }
}

// Cribbage's win message keeps the flakes that have settled on it; moved to a finer screen it is drawn
// anew there, the tile as before and each settled flake at device resolution rather than enlarged.
// Back at 1x it is pixel for pixel what it was.
TEST_F(RatioChange, SettledFlakesAreDrawnAgainAtTheNewRatio)
{
    const std::unique_ptr<TfBaseForm> game = OpenDealtGame(kCribage, plain_);
    auto* cribbage = static_cast<TfCribage*>(game.get());
    cribbage->GameCleared();
    // One flake just above the floor of the message box, in a set cell of the mask (row 4, column 0).
    const QPoint flake(TfCribage::kMsgLeft + 10, TfCribage::kMsgTop + TfCribage::kMsgHeight - 2);
    ASSERT_TRUE(TfCribage::MaskSet(0, 4));
    cribbage->FlakeActive.fill(false);
    cribbage->Flakes[0] = flake;
    cribbage->FlakeActive[0] = true;
    cribbage->tmrLastTimer();
    ASSERT_EQ(cribbage->SettledFlakes.size(), 1u);
    const QPoint at = flake - QPoint(TfCribage::kMsgLeft, TfCribage::kMsgTop);
    const QImage once = Devices(cribbage->imgLastMsg->Picture());
    ASSERT_EQ(once.pixel(at), qRgb(255, 255, 255));

    MoveOnto(game.get(), dense_);
    const QImage twice = Devices(cribbage->imgLastMsg->Picture());
    ASSERT_EQ(twice.size(), once.size() * 2);
    EXPECT_EQ(twice.pixel(at * 2), qRgb(255, 255, 255)) << "the flake is still there";
    const QImage enlarged = Enlarged(once);
    const QRect flakeBox(at * 2 - QPoint(8, 8), QSize(16, 16));
    EXPECT_NE(twice.copy(flakeBox), enlarged.copy(flakeBox)) << "drawn again, not enlarged";
    EXPECT_EQ(Blanked(twice, flakeBox), Blanked(enlarged, flakeBox)) << "the tile around it as it was";

    MoveOnto(game.get(), plain_);
    EXPECT_EQ(Devices(cribbage->imgLastMsg->Picture()), once);
    game->Close();
}

// The clover ending writes its words straight onto the window. Moved to another screen while it
// writes a word shorter than "Congratulation !", the window is painted as FormPaint says (white, with
// that text) and then its latest frame goes over it again: outside the word's box it is the 1x window
// enlarged, the lightened tile with nothing of the longer text beside the word.
TEST_F(RatioChange, TheCloverEndingGoesOnWhereItWas)
{
    const std::unique_ptr<TfBaseForm> game = OpenDealtGame(kFifteen, plain_);
    auto* clover = static_cast<TfFifteen*>(game.get());
    SetTimeScale(1); // no tick of its own while the test looks
    clover->GameCleared();
    game->FlushPaint(); // the cards leave the table before the first tick
    for (int step = 0; step <= CloverEnding::kBrightenTicks; ++step) clover->LastTimerTimer();
    clover->EndMessage = "ConConCon";
    clover->EndStep = 60; // writing the first word
    clover->LastTimerTimer();
    const QImage before = Devices(game->BackingPicture());

    MoveOnto(game.get(), dense_);
    SetTimeScale(0.001);
    ASSERT_EQ(game->PixelRatio(), 2);
    const Canvas& canvas = game->FormCanvas();
    const QRect word(CloverEnding::kTextLeft, CloverEnding::kTextTop, canvas.TextWidth("ConConCon") + 4,
                     canvas.TextHeight("ConConCon"));
    const QRect word2(word.topLeft() * 2, word.size() * 2);
    EXPECT_EQ(Blanked(Devices(game->BackingPicture()), word2), Blanked(Enlarged(before), word2));
    game->Close();
}

// The Puzzle card being zoomed is taken from the table again at the new ratio: it is the 2x card the
// window shows, not the 1x one enlarged.
TEST_F(RatioChange, TheZoomingPuzzleCardIsTakenAgain)
{
    const std::unique_ptr<TfBaseForm> game = OpenDealtGame(kPuzzle, plain_);
    auto* puzzle = static_cast<TfNewPuzzle*>(game.get());
    TMAPaintBox* card = &puzzle->CardAt(0);
    ASSERT_GE(card->Left(), 0);
    puzzle->CurCard = card;
    MoveOnto(game.get(), dense_);
    const QImage shown = Devices(game->BackingPicture(), card->BoundsRect());
    EXPECT_EQ(Devices(puzzle->iCard->Picture()), shown);
    puzzle->CurCard = nullptr;
    game->Close();
}

// The About box shows the program's icon drawn for its screen: the 2x drawing on a 2x screen, the 1x
// one again when it is back on a 1x screen.
TEST_F(RatioChange, TheAboutBoxShowsTheIconOfItsRatio)
{
    auto* box = Form::Create<TAboutBox>();
    box->Show();
    for (QScreen* screen : {plain_, dense_, plain_}) {
        const int r = int(screen->devicePixelRatio());
        SCOPED_TRACE(r);
        MoveOnto(box, screen);
        ASSERT_EQ(box->PixelRatio(), r);
        const QImage shown = box->ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.devicePixelRatio(), r);
        EXPECT_EQ(Devices(shown), Devices(ProgramPicture("iPyramid", {32, 32}, r)));
        if (r == 2) { EXPECT_NE(Devices(shown), Enlarged(ProgramPicture("iPyramid", {32, 32}))) << "drawn at 2x"; }
    }
    delete box;
}
