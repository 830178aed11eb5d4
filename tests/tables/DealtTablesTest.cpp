#include "tools/tableshots/TableShots.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Where two pictures of the same size differ: how many pixels, and the first in reading order.
struct Difference {
    int count = 0;
    QPoint first{-1, -1};
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if ((x.pixel(col, row) & 0xffffff) != (y.pixel(col, row) & 0xffffff) && d.count++ == 0)
                d.first = {col, row};
    return d;
}

} // namespace

// The launcher and every dealt table look exactly as they did when the fixtures were taken. Any change
// to a drawing routine, a sheet or a layout that moves one pixel at 1x shows here; a deliberate change
// is taken up by running: tableshots tests/tables/fixtures
TEST(DealtTables, LookAsTheFixturesShowPixelForPixel)
{
    const std::vector<TableShot> shots = DealtTables(kTableShotSeed);
    ASSERT_EQ(shots.size(), 9u);
    for (const TableShot& shot : shots) {
        SCOPED_TRACE(shot.name.toStdString());
        const QImage fixture(QStringLiteral(PIKOTTO_TABLE_FIXTURES "/") + shot.name + ".png");
        ASSERT_FALSE(fixture.isNull()) << "missing fixture";
        EXPECT_EQ(shot.picture.devicePixelRatio(), 1.0);
        ASSERT_EQ(shot.picture.size(), fixture.size());
        const Difference d = Compare(shot.picture, fixture);
        EXPECT_EQ(d.count, 0) << "first at (" << d.first.x() << ", " << d.first.y() << ")";
    }
}

// The pictures depend on the seed only, not on what ran before: a second round gives the same ones,
// and another seed deals other tables.
TEST(DealtTables, DependOnTheSeedOnly)
{
    const std::vector<TableShot> first = DealtTables(kTableShotSeed), again = DealtTables(kTableShotSeed);
    const std::vector<TableShot> other = DealtTables(kTableShotSeed + 1);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].name.toStdString());
        EXPECT_EQ(Compare(first[i].picture, again[i].picture).count, 0);
    }
    int dealtOtherwise = 0;
    for (std::size_t i = 1; i < first.size(); ++i)
        dealtOtherwise += Compare(first[i].picture, other[i].picture).count > 0;
    EXPECT_GE(dealtOtherwise, 6) << "most games show their deal face up";
}
