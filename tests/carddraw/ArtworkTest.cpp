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
    ASSERT_EQ(pictures.size(), 13u);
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

TEST(Artwork, SizesAreThoseTheProgramReadsAt)
{
    const std::map<QString, QSize> sizes = {
        {"BigPict", {242, 326}}, {"MiniPict", {178, 247}}, {"CharaParent", {151, 82}}, {"iBlock", {40, 22}}};
    for (const artgen::Picture& pic : Drawn()) {
        SCOPED_TRACE(pic.name.toStdString());
        const auto it = sizes.find(pic.name);
        EXPECT_EQ(pic.image.size(), it != sizes.end() ? it->second : QSize(32, 32));
        EXPECT_EQ(pic.image.format(), QImage::Format_RGB32);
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
        QImage image;
        int left, width, height, pitch;
    };
    const Sheet sheets[] = {{DrawnPicture("BigPict"), 221, 15, 18, 19}, {DrawnPicture("MiniPict"), 165, 11, 14, 15}};
    for (const Sheet& s : sheets)
        for (int suit = 0; suit < 4; ++suit) {
            SCOPED_TRACE(testing::Message() << "width " << s.width << " suit " << suit);
            const QImage cell = s.image.copy(s.left, s.pitch * suit + 1, s.width, s.height);
            EXPECT_TRUE(cell == cell.mirrored(true, false));
            for (int x = 0; x < s.width; ++x) {
                EXPECT_EQ(cell.pixel(x, 0), 0xffffffffu);
                EXPECT_EQ(cell.pixel(x, s.height - 1), 0xffffffffu);
            }
            for (int y = 0; y < s.height; ++y) {
                EXPECT_EQ(cell.pixel(0, y), 0xffffffffu);
                EXPECT_EQ(cell.pixel(s.width - 1, y), 0xffffffffu);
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
