#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <memory>

namespace artgen {

// Every picture is drawn for a device pixel ratio of 1, 2 or 3 by the same code: sizes and positions
// are logical pixels, and the picture made has ratio x ratio device pixels for each and carries the
// ratio as its device pixel ratio.

// A drawing surface finer than the picture it makes. The painter works in logical pixels, so a shape
// drawn here comes out antialiased by plain averaging, which is exact and reproducible: 8 x 8 samples
// per pixel at 1x, 4 x 4 at the finer ratios, whose pixels are small already.
class HiRes {
public:
    HiRes(int width, int height, const QColor& background, int ratio = 1);
    ~HiRes();
    QPainter& P() { return *painter_; }
    // Ends the drawing and averages each block of samples into one device pixel.
    QImage Reduce();

private:
    int ratio_, samples_;
    QImage fine_;
    std::unique_ptr<QPainter> painter_;
};

// A white (or `fill`) picture of `width` x `height` logical pixels at `ratio`.
QImage Blank(int width, int height, int ratio, const QColor& fill = Qt::white);
int RatioOf(const QImage& picture);

// Paints the logical rectangle `r` of `target` in one colour.
void FillLogical(QImage& target, const QRect& r, QRgb colour);

// Averages blocks of `factor` x `factor` pixels (with rounding); the result is RGB32.
QImage ReduceBy(const QImage& fine, int factor);

// Copies `picture` onto `target` with its top left at logical (x, y), device pixel for device pixel.
void Put(QImage& target, int x, int y, const QImage& picture);

// Paints a pixel pattern: each row string gives one row; '#' is `ink`, '+' is half ink over the target,
// '-' a quarter, anything else leaves the pixel alone.
void Stamp(QImage& target, int x, int y, const char* const* rows, int count, const QColor& ink);

QColor Mix(const QColor& a, const QColor& b, double t); // t = 0 gives a, 1 gives b

// A small reproducible generator for textures; it does not touch the program's random numbers.
class Noise {
public:
    explicit Noise(quint32 seed) : state_(seed) {}
    int Next(int n)
    {
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 16) % quint32(n));
    }

private:
    quint32 state_;
};

} // namespace artgen
