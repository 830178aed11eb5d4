#include "cards/CardDraw.h"
#include "tools/artgen/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <array>
#include <map>

namespace {

// Pixels only: the committed files are compared as pictures, so a different PNG encoder cannot fail it.
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if ((x.pixel(col, row) & 0xffffff) != (y.pixel(col, row) & 0xffffff)) return false;
    return true;
}

// Drawn once for the whole file: the generator is the slow part of these tests.
const std::vector<artgen::Picture>& Drawn()
{
    static const std::vector<artgen::Picture> pictures = artgen::AllPictures();
    return pictures;
}

QImage DrawnPicture(const QString& name)
{
    for (const artgen::Picture& pic : Drawn())
        if (pic.name == name) return pic.image;
    return {};
}

} // namespace

// The pictures in assets/pictures are what the generator draws now, and they are the ones embedded.
TEST(Artwork, CommittedPicturesAreCurrentAndEmbedded)
{
    const std::vector<artgen::Picture>& pictures = Drawn();
    ASSERT_EQ(pictures.size(), 39u);
    for (const artgen::Picture& pic : pictures) {
        SCOPED_TRACE(pic.name.toStdString());
        const QImage committed(QStringLiteral(PIKOTTO_PICTURES_DIR "/") + pic.name + ".png");
        ASSERT_FALSE(committed.isNull()) << "missing; run: artgen assets/pictures";
        EXPECT_TRUE(SamePixels(pic.image, committed)) << "stale; run: artgen assets/pictures";
        const QImage embedded(":/pictures/" + pic.name + ".png");
        EXPECT_TRUE(SamePixels(committed, embedded)) << "resource differs from the committed file";
        EXPECT_FALSE(committed.hasAlphaChannel());
    }
}

// A picture named <name>@<r>x is r times the size of <name>, the size the program reads it at.
TEST(Artwork, SizesAreThoseTheProgramReadsAt)
{
    const std::map<QString, QSize> sizes = {
        {"BigPict", {242, 326}}, {"MiniPict", {178, 247}}, {"CharaParent", {151, 82}}, {"iBlock", {40, 22}}};
    for (const artgen::Picture& pic : Drawn()) {
        SCOPED_TRACE(pic.name.toStdString());
        const QString base = pic.name.section('@', 0, 0);
        const int ratio = pic.name.contains('@') ? pic.name.section('@', 1).chopped(1).toInt() : 1;
        const auto it = sizes.find(base);
        EXPECT_EQ(pic.image.size(), (it != sizes.end() ? it->second : QSize(32, 32)) * ratio);
        EXPECT_EQ(pic.image.format(), QImage::Format_RGB32);
    }
}

namespace {
QImage EnlargedBlockwise(const QImage& picture, int ratio)
{
    return picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The Scale2x rule: each pixel becomes four, a quarter taking the colour of the two neighbours it
// touches where they agree and the edge they form is a diagonal step. Pixel art enlarged this way has
// smoothed stairs but still no detail finer than the 1x pixel.
QImage Scale2x(const QImage& art)
{
    const int w = art.width(), h = art.height();
    auto at = [&](int x, int y) { return art.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
    QImage out(w * 2, h * 2, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb up = at(x, y - 1), left = at(x - 1, y), e = at(x, y), right = at(x + 1, y), down = at(x, y + 1);
            const bool edge = up != down && left != right;
            out.setPixel(2 * x, 2 * y, edge && left == up ? left : e);
            out.setPixel(2 * x + 1, 2 * y, edge && up == right ? right : e);
            out.setPixel(2 * x, 2 * y + 1, edge && left == down ? left : e);
            out.setPixel(2 * x + 1, 2 * y + 1, edge && down == right ? right : e);
        }
    return out;
}

QImage FinerCell(const QString& sheet, const QRect& logical, int ratio)
{
    return DrawnPicture(QString("%1@%2x").arg(sheet).arg(ratio))
        .copy(QRect(logical.topLeft() * ratio, logical.size() * ratio));
}
} // namespace

// The finer pictures are drawn again, not enlarged: every glyph, pip, symbol, court, the back and its
// lattice, a character, the icons and the block at 2x and 3x have detail the 1x cell lacks, enlarged
// block by block or smoothed by Scale2x, and keep the 1x cell's colours where the picture is flat (a
// glyph's white ground, a frame, an icon's rim, the back's white rule).
TEST(Artwork, FinerSheetsAreDrawnAgainCellForCell)
{
    struct Cell {
        const char* sheet;
        QRect rect;
    } cells[] = {
        {"BigPict", {0, 0, 56, 82}},     {"BigPict", {166, 82, 54, 80}},   {"BigPict", {166, 163, 74, 98}},
        {"BigPict", {169, 166, 20, 20}}, {"BigPict", {221, 20, 15, 18}},   {"BigPict", {221, 77, 11, 11}},
        {"BigPict", {178, 288, 11, 12}}, {"BigPict", {221, 150, 11, 12}},  {"BigPict", {166, 262, 11, 12}},
        {"MiniPict", {41, 61, 42, 62}},  {"MiniPict", {124, 123, 54, 74}}, {"MiniPict", {127, 126, 16, 16}},
        {"MiniPict", {165, 16, 11, 14}}, {"MiniPict", {165, 61, 7, 8}},    {"MiniPict", {165, 88, 7, 8}},
        {"MiniPict", {132, 222, 7, 11}}, {"MiniPict", {124, 198, 7, 11}},  {"CharaParent", {30, 40, 31, 41}},
        {"iCribage", {0, 0, 32, 32}},    {"iReturn", {0, 0, 32, 32}},      {"iBlock", {0, 0, 40, 22}},
    };
    for (const Cell& c : cells)
        for (int ratio : {2, 3}) {
            SCOPED_TRACE(testing::Message() << c.sheet << " " << c.rect.x() << "," << c.rect.y() << " at " << ratio);
            const QImage once = DrawnPicture(c.sheet).copy(c.rect);
            const QImage fine = FinerCell(c.sheet, c.rect, ratio);
            EXPECT_FALSE(SamePixels(fine, EnlargedBlockwise(once, ratio)));
            if (ratio == 2) { EXPECT_FALSE(SamePixels(fine, Scale2x(once))); }
            EXPECT_EQ(fine.pixel(0, 0) & 0xffffff, once.pixel(0, 0) & 0xffffff) << "the cell's corner";
        }
}

// The index marks at 2x and 3x are the 1x design in the same place: averaged back to 1x, each glyph and
// symbol inks nearly the same pixels as its 1x cell. A glyph drawn from another rank's strokes, shifted
// by a pixel or turned shows as dozens of pixels apart; the few allowed are where a curve crosses a
// pixel near its middle, or where a hand-placed symbol's half-tone pixel parts two lobes.
TEST(Artwork, FinerIndexMarksAreTheSameDesignInTheSameCell)
{
    auto inked = [](QRgb c) { return qGreen(c) < 128; };
    struct Mark {
        const char* sheet;
        Rect rect;
    };
    std::vector<Mark> marks;
    for (int suit = 0; suit < 4; ++suit) {
        marks.push_back({"BigPict", BigIndexSuitRect(suit)});
        marks.push_back({"MiniPict", MiniIndexSuitRect(suit)});
        for (int rank = 1; rank <= 13; ++rank) {
            marks.push_back({"BigPict", BigGlyphRect(suit, rank)});
            if (rank != 9) marks.push_back({"MiniPict", MiniGlyphRect(suit, rank)});
        }
    }
    for (const Mark& m : marks)
        for (int ratio : {2, 3}) {
            const QRect r = m.rect.Covered();
            SCOPED_TRACE(testing::Message() << m.sheet << " " << r.x() << "," << r.y() << " at " << ratio);
            const QImage once = DrawnPicture(m.sheet).copy(r);
            const QImage fine = FinerCell(m.sheet, r, ratio);
            int ink = 0, apart = 0;
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x) {
                    int green = 0;
                    for (int dy = 0; dy < ratio; ++dy)
                        for (int dx = 0; dx < ratio; ++dx) green += qGreen(fine.pixel(x * ratio + dx, y * ratio + dy));
                    const bool there = inked(once.pixel(x, y));
                    ink += there;
                    apart += there != (green / (ratio * ratio) < 128);
                }
            EXPECT_GT(ink, 10);
            EXPECT_LE(apart, 8) << "of " << ink << " inked pixels";
        }
}

TEST(Artwork, DrawsTheSamePicturesEveryTime)
{
    const auto& first = Drawn();
    const auto second = artgen::AllPictures();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i].image == second[i].image) << i;
}

// Pips are copied onto a white face, upright and upside down: they must be white at their cell's edge
// and mirror-symmetric, or the pips of a card would show boxes and lean.
TEST(Artwork, PipCellsAreSymmetricOnWhite)
{
    struct Sheet {
        const char* name;
        int left, width, height, pitch; // logical pixels
    } const sheets[] = {{"BigPict", 221, 15, 18, 19}, {"MiniPict", 165, 11, 14, 15}};
    for (const Sheet& s : sheets)
        for (int ratio : {1, 2, 3})
            for (int suit = 0; suit < 4; ++suit) {
                SCOPED_TRACE(testing::Message() << s.name << " at " << ratio << " suit " << suit);
                const QImage sheet =
                    DrawnPicture(ratio == 1 ? QString(s.name) : QString("%1@%2x").arg(s.name).arg(ratio));
                const int w = s.width * ratio, h = s.height * ratio;
                const QImage cell = sheet.copy(s.left * ratio, (s.pitch * suit + 1) * ratio, w, h);
                EXPECT_TRUE(cell == cell.mirrored(true, false));
                for (int x = 0; x < w; ++x) {
                    EXPECT_EQ(cell.pixel(x, 0), 0xffffffffu);
                    EXPECT_EQ(cell.pixel(x, h - 1), 0xffffffffu);
                }
                for (int y = 0; y < h; ++y) {
                    EXPECT_EQ(cell.pixel(0, y), 0xffffffffu);
                    EXPECT_EQ(cell.pixel(w - 1, y), 0xffffffffu);
                }
            }
}

// Every icon is one drawing on a fixed grid at any size: at each size the picture fills the whole
// square with the same scene (its mean colour stays near the launcher tile's) inside the same rim.
TEST(Artwork, IconsAreOneDrawingAtEverySize)
{
    // Inside the rim only, whose share of the area varies with the size.
    auto mean = [](const QImage& image) {
        const int from = image.width() / 8, to = image.width() - from;
        double r = 0, g = 0, b = 0;
        for (int y = from; y < to; ++y)
            for (int x = from; x < to; ++x) {
                const QRgb c = image.pixel(x, y);
                r += qRed(c), g += qGreen(c), b += qBlue(c);
            }
        const double n = double(to - from) * (to - from);
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    for (int tag = 0; tag < 8; ++tag) {
        const QImage tile = artgen::GameIcon(tag);
        const auto tileMean = mean(tile);
        for (const int size : {16, 24, 48, 64, 128, 256}) {
            SCOPED_TRACE(testing::Message() << "tag " << tag << " size " << size);
            const QImage icon = artgen::GameIcon(tag, size);
            ASSERT_EQ(icon.size(), QSize(size, size));
            EXPECT_EQ(icon.format(), QImage::Format_RGB32);
            const auto m = mean(icon);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(m[k], tileMean[k], 12.0);
            EXPECT_EQ(icon.pixel(0, 0), tile.pixel(0, 0));
            EXPECT_EQ(icon.pixel(size - 1, size - 1), tile.pixel(31, 31));
            if (size >= 64) { // the rim grows with the icon: one pixel per 32
                EXPECT_EQ(icon.pixel(size / 32 - 1, size / 2), tile.pixel(0, 16));
            }
        }
    }
}
