/*
 * Paints cards on a real form and checks the result pixel by pixel. The fixture loads both sheets
 * from the embedded pictures and puts them in the global Sheets before a card paints. A test then
 * makes a card, calls Paint to redraw the form and cut out the card's rectangle, and passes that
 * shot to ExpectCopied or compares it with another shot. Expected rectangles are written here as
 * numbers, not taken from the drawing code, so a layout change must be made in both places. The
 * last tests check the rectangle tables without a form.
 */
#include "cards/CardDraw.h"
#include "cards/TMAPaintBox.h"
#include "platform/Form.h"

#include <QImage>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A colour that is neither black nor white, so a pixel where the window shows through cannot pass
// for a card's outline or fill.
const QColor kFelt(0, 112, 64);

// The ground under the cards. It fills its whole client area on each paint, so nothing of an
// earlier card stays behind when the next one is painted at the same place.
class Table : public Form {
public:
    void FormPaint() override
    {
        Canvas& c = FormCanvas();
        c.BrushColor = kFelt;
        c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    }
};

// The pixels a block copy covers along one axis, by the Windows rule: an extent of -n from x covers
// x - n + 1 .. x. Written out here independently of the canvas.
struct Span {
    // First is the lowest pixel covered whichever way the extent runs; the direction is kept only
    // in negative.
    int first, length;
    bool negative;
};
Span Covered(int origin, int extent)
{
    // Covered(96, -18) gives first 79 and length 18, so pixels 79 to 96: the origin itself is
    // included. Covered(12, 18) gives 12 to 29, where the far end is left out.
    return extent >= 0 ? Span{origin, extent, false} : Span{origin + extent + 1, -extent, true};
}

// A table with the sheets loaded from the embedded pictures and one card control on it.
class CardDrawTest : public ::testing::Test {
protected:
    // Away from the window's origin, so a drawer that mistook window coordinates for card
    // coordinates would put its pixels in the wrong place.
    static constexpr int kX = 20, kY = 16;

    void SetUp() override
    {
        table_ = Form::Create<Table>();
        table_->SetClientSize(200, 200);
        big_ = LoadSheet("BigPict");
        mini_ = LoadSheet("MiniPict");
        Sheets.BigPict = big_;
        Sheets.MiniPict = mini_;
    }
    void TearDown() override
    {
        // Sheets outlives the fixture, so its pointers are cleared before the table that the
        // images were created with is deleted. Otherwise the next test could start with pointers
        // to dead images.
        Sheets.BigPict = Sheets.MiniPict = nullptr;
        delete table_;
    }

    Image* LoadSheet(const QString& name)
    {
        auto* image = new Image(table_);
        image->SetPicture(QImage(":/pictures/" + name + ".png"));
        return image;
    }

    // Cards all go to the same place on the table, so a test that makes several must delete or
    // hide the old one before it paints the next. Suits count from 0 as spades, hearts, diamonds,
    // clubs; ranks run from 1 to 13, and 0 means no face.
    TMAPaintBox* Card(bool mini, int suit, int rank, bool faceUp, bool selected)
    {
        auto* card = new TMAPaintBox(table_);
        card->SetParent(table_);
        card->SetBounds(kX, kY, mini ? 62 : 84, mini ? 82 : 108);
        card->Suit = suit;
        card->Rank = rank;
        card->FaceUp = faceUp;
        card->Selected = selected;
        // The size is captured by value because the handler runs later, during FlushPaint, when
        // this call has long returned.
        card->OnPaint = [mini](GraphicControl* c) {
            mini ? DrawMiniCard(static_cast<TMAPaintBox*>(c)) : DrawBigCard(static_cast<TMAPaintBox*>(c));
        };
        return card;
    }

    // Paints everything and returns the card's rectangle of the window.
    QImage Paint(TMAPaintBox* card)
    {
        // The fields of a card are set directly by the tests, so the whole form is marked for
        // repainting first; FlushPaint then paints at once instead of waiting for an event loop.
        table_->Invalidate();
        table_->FlushPaint();
        return Shot(card);
    }
    // Takes the picture as it stands, without painting. The copy has its own pixels and starts at
    // the card's corner: window pixel (20, 16) becomes (0, 0), and later paints leave it
    // unchanged.
    QImage Shot(TMAPaintBox* card) const { return table_->BackingPicture().copy(card->BoundsRect()); }

    // Every pixel of `dest` on the card equals the pixel the copy from `src` on `sheet` puts there.
    static void ExpectCopied(const QImage& card, const Rect& dest, const QImage& sheet, const Rect& src)
    {
        const Span dx = Covered(dest.Left, dest.Width()), dy = Covered(dest.Top, dest.Height());
        const Span sx = Covered(src.Left, src.Width()), sy = Covered(src.Top, src.Height());
        // Copies are one to one, never stretched. Equal lengths also keep the source indices below
        // inside the source span.
        ASSERT_EQ(dx.length, sx.length);
        ASSERT_EQ(dy.length, sy.length);
        // Only a difference in direction mirrors the picture: when both rectangles run backwards
        // along an axis, the two reversals cancel out.
        const bool flipX = dx.negative != sx.negative, flipY = dy.negative != sy.negative;
        int wrong = 0;
        for (int j = 0; j < dy.length; ++j)
            for (int i = 0; i < dx.length; ++i) {
                // For a pip drawn to {16, 96, 31, 78} from {221, 20, 236, 38}, only y is flipped:
                // the destination rows are 79 to 96, and row 79 must show sheet row 20 + 18 - 1 -
                // 0 = 37, the pip's last.
                const int u = sx.first + (flipX ? sx.length - 1 - i : i);
                const int v = sy.first + (flipY ? sy.length - 1 - j : j);
                if (card.pixel(dx.first + i, dy.first + j) != sheet.pixel(u, v)) ++wrong;
            }
        // Mismatches are counted and reported once with both rectangles, since a misplaced copy
        // would otherwise fail at hundreds of pixels.
        EXPECT_EQ(wrong, 0) << "dest (" << dest.Left << ", " << dest.Top << ", " << dest.Right << ", " << dest.Bottom
                            << ") from (" << src.Left << ", " << src.Top << ", " << src.Right << ", " << src.Bottom
                            << ")";
    }

    Table* table_ = nullptr;
    Image* big_ = nullptr;
    Image* mini_ = nullptr;
};

// Both rectangles are half open when they run forwards. A destination with Bottom above Top is
// upside down, and one with Right left of Left as well is turned by a half turn. The destination
// is relative to the card, the source to the sheet.
struct Copy {
    Rect dest, src;
};
struct FaceCase {
    const char* name;
    bool mini;
    int suit, rank;
    std::vector<Copy> copies;
};

// Faces with every copy written out as the layout gives it.
// clang-format off
const std::vector<FaceCase> kFaces = {
    {"big 7 of hearts", false, 1, 7,
     {{{16, 12, 31, 30}, {221, 20, 236, 38}},
      {{16, 45, 31, 63}, {221, 20, 236, 38}},
      {{53, 12, 68, 30}, {221, 20, 236, 38}},
      {{53, 45, 68, 63}, {221, 20, 236, 38}},
      {{35, 28, 50, 46}, {221, 20, 236, 38}},
      {{16, 96, 31, 78}, {221, 20, 236, 38}},
      {{53, 96, 68, 78}, {221, 20, 236, 38}},
      {{2, 6, 13, 18}, {214, 301, 225, 313}},
      {{81, 100, 70, 88}, {214, 301, 225, 313}},
      {{2, 21, 13, 32}, {221, 89, 232, 100}},
      {{71, 85, 82, 74}, {221, 89, 232, 100}}}},
    {"big ace of spades", false, 0, 1,
     {{{15, 14, 69, 94}, {166, 82, 220, 162}},
      {{2, 6, 13, 18}, {166, 262, 177, 274}},
      {{81, 100, 70, 88}, {166, 262, 177, 274}},
      {{2, 21, 13, 32}, {221, 77, 232, 88}},
      {{71, 85, 82, 74}, {221, 77, 232, 88}}}},
    {"big 10 of clubs", false, 3, 10,
     {{{16, 12, 31, 30}, {221, 58, 236, 76}},
      {{16, 96, 31, 78}, {221, 58, 236, 76}},
      {{53, 12, 68, 30}, {221, 58, 236, 76}},
      {{53, 96, 68, 78}, {221, 58, 236, 76}},
      {{16, 34, 31, 52}, {221, 58, 236, 76}},
      {{16, 74, 31, 56}, {221, 58, 236, 76}},
      {{53, 34, 68, 52}, {221, 58, 236, 76}},
      {{53, 74, 68, 56}, {221, 58, 236, 76}},
      {{35, 24, 50, 42}, {221, 58, 236, 76}},
      {{35, 84, 50, 66}, {221, 58, 236, 76}},
      {{2, 6, 13, 18}, {190, 275, 201, 287}},
      {{81, 100, 70, 88}, {190, 275, 201, 287}}}},
    {"big queen of diamonds", false, 2, 12,
     {{{14, 13, 70, 95}, {55, 162, 111, 244}},
      {{2, 6, 13, 18}, {221, 137, 232, 149}},
      {{81, 100, 70, 88}, {221, 137, 232, 149}},
      {{2, 21, 13, 32}, {221, 101, 232, 112}}}},
    {"mini king of spades", true, 0, 13,
     {{{10, 10, 52, 72}, {0, 0, 42, 62}},
      {{2, 5, 9, 16}, {140, 234, 147, 245}},
      {{59, 75, 52, 64}, {140, 234, 147, 245}},
      {{2, 18, 9, 26}, {165, 61, 172, 69}},
      {{59, 60, 52, 52}, {165, 61, 172, 69}}}},
    {"mini ace of spades", true, 0, 1, {{{26, 34, 37, 48}, {165, 1, 176, 15}}, {{2, 5, 9, 16}, {124, 198, 131, 209}}}},
    {"mini 2 of hearts", true, 1, 2,
     {{{26, 10, 37, 24}, {165, 16, 176, 30}}, {{26, 72, 37, 58}, {165, 16, 176, 30}}, {{2, 5, 9, 16}, {148, 210, 155, 221}}}},
    {"mini jack of clubs", true, 3, 11, {{{10, 10, 52, 72}, {82, 183, 124, 245}}, {{2, 18, 9, 26}, {165, 88, 172, 96}}}},
};
// clang-format on

TEST_F(CardDrawTest, EachSheetRectangleLandsInItsPlace)
{
    for (const FaceCase& face : kFaces) {
        SCOPED_TRACE(face.name);
        TMAPaintBox* card = Card(face.mini, face.suit, face.rank, true, false);
        const QImage shot = Paint(card);
        const QImage& sheet = face.mini ? mini_->Picture() : big_->Picture();
        for (const Copy& copy : face.copies) ExpectCopied(shot, copy.dest, sheet, copy.src);
        // The next face is painted at the same place and must not share it with this one.
        delete card;
    }
}

TEST_F(CardDrawTest, FaceSitsInAWhiteRoundedFrame)
{
    const QImage shot = Paint(Card(false, 1, 7, true, false));
    EXPECT_EQ(shot.pixel(0, 0), kFelt.rgb()) << "corners show the window";
    EXPECT_EQ(shot.pixel(83, 107), kFelt.rgb());
    EXPECT_EQ(QColor(shot.pixel(42, 0)), QColor(Qt::black)) << "outline";
    EXPECT_EQ(QColor(shot.pixel(0, 54)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(83, 54)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(40, 70)), QColor(Qt::white)) << "fill between the pips";
}

// The mini 9 has no cell of its own: its top-left glyph is the 6 turned a half turn, and the
// bottom-right one is that glyph turned again.
TEST_F(CardDrawTest, MiniNineTurnsTheSix)
{
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(suit);
        TMAPaintBox* card = Card(true, suit, 9, true, false);
        const QImage shot = Paint(card);
        // The red suits, hearts and diamonds, take the 6 from their own cell, 24 pixels to the
        // right of the black one.
        const Rect six = (suit == 1 || suit == 2) ? Rect{156, 210, 163, 221} : Rect{132, 210, 139, 221};
        ExpectCopied(shot, {8, 15, 1, 4}, mini_->Picture(), six);  // (2..8, 5..15) turned
        // Card pixels 53 to 59 by 65 to 75 must repeat pixels 2 to 8 by 5 to 15 in reverse order,
        // so (53, 65) equals (8, 15). Two half turns leave this glyph upright like the 6 in the
        // sheet.
        ExpectCopied(shot, {59, 75, 52, 64}, shot, {2, 5, 9, 16}); // turned again from the card itself
        delete card;
    }
}

// A repaint clipped to the lower corner must still draw the second 9 there.
TEST_F(CardDrawTest, MiniNineLowerGlyphSurvivesAPartialRepaint)
{
    TMAPaintBox* card = Card(true, 2, 9, true, false);
    const QImage whole = Paint(card);
    table_->FormCanvas().BrushColor = Qt::yellow;
    // Yellow wipes the corner in the backing picture, so a part that the repaint fails to draw
    // stays visible as a difference. FillRect takes edges while QRect below takes a width and
    // height: both mean the same 22 by 32 pixels. The second 9 lies inside them and the first,
    // which it is turned from, lies outside.
    table_->FormCanvas().FillRect({kX + 40, kY + 50, kX + 62, kY + 82});
    table_->InvalidateRect(QRect(kX + 40, kY + 50, 22, 32));
    table_->FlushPaint();
    EXPECT_TRUE(Shot(card) == whole);
}

TEST_F(CardDrawTest, SelectedFaceIsInvertedOverItsWholeRectangle)
{
    for (bool mini : {false, true}) {
        SCOPED_TRACE(mini ? "mini" : "big");
        TMAPaintBox* card = Card(mini, 2, 12, true, false);
        const QImage plain = Paint(card);
        // The plain shot is a separate copy, so the same card can be changed and painted again for
        // comparison.
        card->Selected = 1;
        const QImage selected = Paint(card);
        int wrong = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if ((selected.pixel(x, y) & 0xffffff) != (~plain.pixel(x, y) & 0xffffff)) ++wrong;
        EXPECT_EQ(wrong, 0);
        // The corners lie outside the rounded frame, yet selection covers them too: felt (0, 112,
        // 64) becomes (255, 143, 191). The mask drops the alpha byte, which the complement flips
        // as well.
        const QRgb invertedFelt = ~kFelt.rgb() & 0xffffff;
        EXPECT_EQ(selected.pixel(0, 0) & 0xffffff, invertedFelt) << "corner shows the inverted window";
        EXPECT_EQ(selected.pixel(plain.width() - 1, plain.height() - 1) & 0xffffff, invertedFelt);
        delete card;
    }
}

TEST_F(CardDrawTest, FaceDownCardShowsThePlainBackEvenWhenSelected)
{
    struct Case {
        bool mini;
        Rect dest, src;
    };
    for (const Case& c :
         {Case{false, {5, 5, 79, 103}, {166, 163, 240, 261}}, Case{true, {4, 4, 58, 78}, {124, 123, 178, 197}}}) {
        SCOPED_TRACE(c.mini ? "mini" : "big");
        TMAPaintBox* card = Card(c.mini, 1, 5, false, true);
        const QImage selected = Paint(card);
        ExpectCopied(selected, c.dest, c.mini ? mini_->Picture() : big_->Picture(), c.src);
        EXPECT_EQ(selected.pixel(0, 0), kFelt.rgb());
        // Column 2 lies left of both backs, which start at column 5 on the big card and column 4
        // on the mini one.
        EXPECT_EQ(QColor(selected.pixel(2, 40)), QColor(Qt::white)) << "frame around the back";
        card->Selected = 0;
        // The first shot was taken with the card selected, so equality means that selection leaves
        // no trace on a face-down card.
        EXPECT_TRUE(Paint(card) == selected);
        delete card;
    }
}

TEST_F(CardDrawTest, MiniCardOnImageHasSquareCorners)
{
    TMAPaintBox* card = Card(true, 3, 8, true, false);
    const QImage onTable = Paint(card);
    Image image(table_);
    QImage picture(62, 82, QImage::Format_RGB32);
    // Magenta occurs nowhere in the expected result, so a corner the drawer left untouched would
    // show up instead of passing as black. The picture has the size of a mini card.
    picture.fill(Qt::magenta);
    image.SetPicture(picture);
    DrawMiniCardOnImage(&image, card);
    const QImage& drawn = image.Picture();
    for (QPoint corner : {QPoint(0, 0), QPoint(61, 0), QPoint(0, 81), QPoint(61, 81)})
        EXPECT_EQ(QColor(drawn.pixel(corner)), QColor(Qt::black)) << corner.x() << "," << corner.y();
    EXPECT_EQ(onTable.pixel(0, 0), kFelt.rgb()) << "the card control itself is rounded";
    // Inside the frame both show the same face.
    EXPECT_TRUE(drawn.copy(4, 4, 54, 74) == onTable.copy(4, 4, 54, 74));
}

TEST_F(CardDrawTest, CardWithoutAFaceShowsItsBlankFrame)
{
    TMAPaintBox* card = Card(false, 0, 0, true, false);
    const QImage shot = Paint(card);
    EXPECT_EQ(QColor(shot.pixel(42, 54)), QColor(Qt::white));
    // This point lies inside the cell where a rank glyph would go, {2, 6, 13, 18}, so a stray
    // index mark would be noticed there.
    EXPECT_EQ(QColor(shot.pixel(7, 12)), QColor(Qt::white));
}

// A card keeps the picture it was composed into for its next paint: whatever changes what it shows
// must show at the next paint exactly as on a card painted for the first time.
TEST_F(CardDrawTest, ARepaintShowsWhatTheCardShowsNow)
{
    struct Change {
        const char* name;
        std::function<void(TMAPaintBox&)> apply;
    };
    const std::vector<Change> changes = {
        {"another rank", [](TMAPaintBox& c) { c.Rank = 13; }},
        {"another suit", [](TMAPaintBox& c) { c.Suit = 2; }},
        {"turned face down", [](TMAPaintBox& c) { c.FaceUp = 0; }},
        {"selected", [](TMAPaintBox& c) { c.Selected = 1; }},
        {"no face", [](TMAPaintBox& c) { c.Rank = 0; }},
        {"the sheets drawn anew",
         [this](TMAPaintBox&) {
             // The Image objects stay the same and only their pictures change, so a kept card
             // picture that was checked by sheet pointer alone would wrongly be shown again.
             for (Image* sheet : {big_, mini_}) {
                 QImage picture = sheet->Picture();
                 picture.invertPixels();
                 sheet->SetPicture(picture);
             }
         }},
    };
    for (bool mini : {false, true})
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(mini ? "mini, " : "big, ") + change.name);
            // Fresh sheets for each round, because the last change inverts them: without this the
            // mini cards would start from inverted pictures. The members are updated too, since
            // that change reaches the sheets through them.
            Sheets.BigPict = big_ = LoadSheet("BigPict");
            Sheets.MiniPict = mini_ = LoadSheet("MiniPict");
            TMAPaintBox* card = Card(mini, 0, 4, true, false);
            // This first paint gives the card a picture to keep; without it the repaint below
            // would be a first paint and prove nothing.
            Paint(card);
            change.apply(*card);
            const QImage repainted = Paint(card);
            TMAPaintBox* fresh = Card(mini, card->Suit, card->Rank, card->FaceUp, card->Selected);
            // Both cards occupy the same rectangle, so the old one is hidden to let the fresh one
            // be painted alone on the felt.
            card->SetVisible(false);
            EXPECT_TRUE(Paint(fresh) == repainted);
            delete card;
            delete fresh;
        }
}

TEST(CardDrawTables, FaceDrawersCoverBothSizes)
{
    for (std::size_t i = 0; i < FaceDrawers.size(); ++i) EXPECT_NE(FaceDrawers[i], nullptr) << i;
    EXPECT_EQ(FaceDrawers.size(), 27u);
}

// The glyph cells, rank by rank: black then red, as the sheet layout lists them.
TEST(CardDrawTables, GlyphRectangles)
{
    // clang-format off
    const Rect big[13][2] = {
        {{166, 262, 177, 274}, {202, 275, 213, 287}}, {{166, 275, 177, 287}, {202, 288, 213, 300}},
        {{166, 288, 177, 300}, {202, 301, 213, 313}}, {{166, 301, 177, 313}, {214, 262, 225, 274}},
        {{178, 262, 189, 274}, {214, 275, 225, 287}}, {{178, 275, 189, 287}, {214, 288, 225, 300}},
        {{178, 288, 189, 300}, {214, 301, 225, 313}}, {{178, 301, 189, 313}, {226, 262, 237, 274}},
        {{190, 262, 201, 274}, {226, 275, 237, 287}}, {{190, 275, 201, 287}, {226, 288, 237, 300}},
        {{190, 288, 201, 300}, {226, 301, 237, 313}}, {{190, 301, 201, 313}, {221, 137, 232, 149}},
        {{202, 262, 213, 274}, {221, 150, 232, 162}},
    };
    // clang-format on
    // clang-format off
    const Rect mini[13][2] = {
        {{124, 198, 131, 209}, {148, 198, 155, 209}}, {{124, 210, 131, 221}, {148, 210, 155, 221}},
        {{124, 222, 131, 233}, {148, 222, 155, 233}}, {{124, 234, 131, 245}, {148, 234, 155, 245}},
        {{132, 198, 139, 209}, {156, 198, 163, 209}}, {{132, 210, 139, 221}, {156, 210, 163, 221}},
        {{132, 222, 139, 233}, {156, 222, 163, 233}}, {{132, 234, 139, 245}, {156, 234, 163, 245}},
        {{138, 220, 131, 209}, {162, 220, 155, 209}}, {{140, 198, 147, 209}, {164, 198, 171, 209}},
        {{140, 210, 147, 221}, {164, 210, 171, 221}}, {{140, 222, 147, 233}, {164, 222, 171, 233}},
        {{140, 234, 147, 245}, {164, 234, 171, 245}},
    };
    // clang-format on
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 0; suit < 4; ++suit) {
            const int red = (suit == 1 || suit == 2) ? 1 : 0;
            EXPECT_EQ(BigGlyphRect(suit, rank), big[rank - 1][red]) << "big suit " << suit << " rank " << rank;
            // The mini row for rank 9 runs backwards: {138, 220, 131, 209} covers columns 132 to
            // 138 and rows 210 to 220, exactly the cell of the 6. Drawn to a forward rectangle it
            // therefore comes out turned by a half turn.
            EXPECT_EQ(MiniGlyphRect(suit, rank), mini[rank - 1][red]) << "mini suit " << suit << " rank " << rank;
        }
}

TEST(CardDrawTables, PipAndSymbolRectangles)
{
    struct Row {
        Rect bigPip, miniPip, bigSymbol, miniSymbol;
    };
    // clang-format off
    const Row rows[4] = {
        {{221, 1, 236, 19}, {165, 1, 176, 15}, {221, 77, 232, 88}, {165, 61, 172, 69}},
        {{221, 20, 236, 38}, {165, 16, 176, 30}, {221, 89, 232, 100}, {165, 70, 172, 78}},
        {{221, 39, 236, 57}, {165, 31, 176, 45}, {221, 101, 232, 112}, {165, 79, 172, 87}},
        {{221, 58, 236, 76}, {165, 46, 176, 60}, {221, 113, 232, 124}, {165, 88, 172, 96}},
    };
    // clang-format on
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(suit);
        // Each suit's cell lies a fixed step below the one before: 19 for big pips, 15 for mini
        // pips, 12 for big symbols and 9 for mini ones. The big pip of suit 2 thus starts at 1 + 2
        // * 19 = 39.
        EXPECT_EQ(BigPipRect(suit), rows[suit].bigPip);
        EXPECT_EQ(MiniPipRect(suit), rows[suit].miniPip);
        EXPECT_EQ(BigIndexSuitRect(suit), rows[suit].bigSymbol);
        EXPECT_EQ(MiniIndexSuitRect(suit), rows[suit].miniSymbol);
    }
}

} // namespace
