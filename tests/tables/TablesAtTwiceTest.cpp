#include "cards/CardDraw.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"
#include "solitaire/pyramid/TfNewPyramid.h"
#include "tools/tableshots/TableShots.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Every window's screen has a device pixel ratio of 2, as on a screen Qt scales by 2. Set before the
// test program's main creates the application.
const bool kScaledByTwo = qputenv("QT_SCALE_FACTOR", "2");

QImage Enlarged(const QImage& picture)
{
    return picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage Rgb(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1);
    return out;
}

// The device pixels of a logical rectangle of a 2x picture.
QImage At2x(const QImage& picture, const QRect& logical)
{
    return Rgb(picture).copy(QRect(logical.topLeft() * 2, logical.size() * 2));
}

class PyramidAtTwice : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(kScaledByTwo);
        ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
        shots_ = new std::vector<TableShot>(DealtTables(kTableShotSeed));
    }
    static void TearDownTestSuite()
    {
        delete shots_;
        shots_ = nullptr;
    }
    static const TableShot& Pyramid() { return (*shots_)[1]; }
    // Pyramid's later rows lie over the earlier ones: a card is whole in view when no card below it
    // reaches over it.
    static std::vector<TableShot::Card> WholeCards()
    {
        std::vector<TableShot::Card> whole;
        for (const TableShot::Card& c : Pyramid().cards) {
            bool covered = false;
            for (const TableShot::Card& other : Pyramid().cards)
                covered |= other.bounds.top() > c.bounds.top() && other.bounds.intersects(c.bounds);
            if (!covered) whole.push_back(c);
        }
        return whole;
    }

    static std::vector<TableShot>* shots_;
};
std::vector<TableShot>* PyramidAtTwice::shots_ = nullptr;

} // namespace

// The table is painted in device pixels. Outside the cards it is the 1x table enlarged pixel for pixel
// (the grained back stays at logical resolution), so no card reaches past its place; every card whole in
// view has its frame on the outermost device pixels of twice its 1x rectangle, and inside it is
// drawn finer than the 1x card enlarged.
TEST_F(PyramidAtTwice, EachCardFillsExactlyTwiceItsPlace)
{
    ASSERT_EQ(Pyramid().name, "Pyramid");
    const QImage fixture(PIKOTTO_TABLE_FIXTURES "/Pyramid.png");
    ASSERT_FALSE(fixture.isNull());
    const QImage shot = Rgb(Pyramid().picture);
    EXPECT_EQ(Pyramid().picture.devicePixelRatio(), 2.0);
    ASSERT_EQ(shot.size(), fixture.size() * 2);
    const QImage enlarged = Rgb(Enlarged(Rgb(fixture)));

    QRegion cards;
    for (const TableShot::Card& c : Pyramid().cards) cards += QRect(c.bounds.topLeft() * 2, c.bounds.size() * 2);
    int outsideDiffers = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!cards.contains(QPoint(x, y)) && shot.pixel(x, y) != enlarged.pixel(x, y)) ++outsideDiffers;
    EXPECT_EQ(outsideDiffers, 0);

    const std::vector<TableShot::Card> whole = WholeCards();
    ASSERT_GE(whole.size(), 8u) << "the bottom row and the stock";
    const QRgb frame = qRgb(0, 0, 0);
    for (const TableShot::Card& c : whole) {
        SCOPED_TRACE(testing::Message() << "card at " << c.bounds.x() << "," << c.bounds.y());
        const QRect d(c.bounds.topLeft() * 2, c.bounds.size() * 2);
        const int midX = d.center().x(), midY = d.center().y();
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(shot.pixel(midX, d.top() + k), frame) << "top edge";
            EXPECT_EQ(shot.pixel(midX, d.bottom() - k), frame) << "bottom edge";
            EXPECT_EQ(shot.pixel(d.left() + k, midY), frame) << "left edge";
            EXPECT_EQ(shot.pixel(d.right() - k, midY), frame) << "right edge";
        }
        EXPECT_NE(shot.pixel(midX, d.top() + 2), frame) << "the frame is one logical pixel";
        EXPECT_NE(shot.copy(d), enlarged.copy(d)) << "drawn again at 2x";
    }
}

// The index marks come from the 2x sheet at twice the sheet's rectangles: the rank glyph upright at the
// top left and turned a half turn at the bottom right, the suit symbol upside down at the bottom right.
// The 2x glyph is not the 1x one enlarged.
TEST_F(PyramidAtTwice, CornerMarksAreTheFinerSheetsPixels)
{
    const QImage sheet2(":/pictures/BigPict@2x.png"), sheet1(":/pictures/BigPict.png");
    ASSERT_EQ(sheet2.size(), sheet1.size() * 2);
    const QImage& shot = Pyramid().picture;
    int faceUp = 0;
    for (const TableShot::Card& c : WholeCards()) {
        if (!c.faceUp) continue;
        ++faceUp;
        SCOPED_TRACE(testing::Message() << "suit " << c.suit << " rank " << c.rank);
        const QRect glyph = BigGlyphRect(c.suit, c.rank).Covered();
        const QRect symbol = BigIndexSuitRect(c.suit).Covered();
        const QImage glyph2 = At2x(sheet2, glyph), symbol2 = At2x(sheet2, symbol);
        const QPoint at = c.bounds.topLeft();
        EXPECT_EQ(At2x(shot, QRect(at + QPoint(2, 6), glyph.size())), glyph2) << "top-left glyph";
        EXPECT_EQ(At2x(shot, QRect(at + QPoint(2, 21), symbol.size())), symbol2) << "top-left symbol";
        EXPECT_EQ(At2x(shot, QRect(at + QPoint(71, 89), glyph.size())), glyph2.mirrored(true, true))
            << "bottom-right glyph, half turn";
        EXPECT_EQ(At2x(shot, QRect(at + QPoint(71, 75), symbol.size())), symbol2.mirrored(false, true))
            << "bottom-right symbol, upside down";
        EXPECT_NE(glyph2, Rgb(Enlarged(Rgb(sheet1).copy(glyph))));
    }
    EXPECT_GE(faceUp, 7);
}

// The finale's falling blocks are the 2x drawing of the block, where each falling step copies it and
// where a repaint draws it again.
TEST_F(PyramidAtTwice, FinaleBlocksAreTheFinerDrawing)
{
    const QImage block2(":/pictures/iBlock@2x.png");
    ASSERT_EQ(block2.size(), QSize(80, 44));
    const std::unique_ptr<TMainForm> launcher(CreateLauncher());
    launcher->Show();
    const std::unique_ptr<TfBaseForm> game = OpenDealtGame(kPyramid);
    auto* pyramid = dynamic_cast<TfNewPyramid*>(game.get());
    ASSERT_NE(pyramid, nullptr);
    pyramid->Cleared = true;
    pyramid->Finale.Start();
    while (!pyramid->Finale.ShownY(45) || *pyramid->Finale.ShownY(45) < 0) pyramid->Timer1Timer();
    const QRect at(pyramid->Finale.BlockX[44], *pyramid->Finale.ShownY(45), 40, 22);
    EXPECT_EQ(At2x(pyramid->BackingPicture(), at), Rgb(block2)) << "copied by the falling step";
    pyramid->Invalidate();
    pyramid->FlushPaint();
    EXPECT_EQ(At2x(pyramid->BackingPicture(), at), Rgb(block2)) << "drawn by a repaint";
    pyramid->Cleared = false;
}
