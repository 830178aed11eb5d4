#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <initializer_list>
#include <memory>

namespace artgen {

// A drawing surface kScale times finer than the picture it makes. The painter works in final pixels,
// so a shape drawn here comes out antialiased by plain averaging, which is exact and reproducible.
class HiRes {
public:
    static constexpr int kScale = 8;

    HiRes(int width, int height, const QColor& background);
    ~HiRes();
    QPainter& P() { return *painter_; }
    // Ends the drawing and averages each kScale x kScale block into one pixel.
    QImage Reduce();

private:
    int width_, height_;
    QImage fine_;
    std::unique_ptr<QPainter> painter_;
};

// Averages blocks of `factor` x `factor` pixels (with rounding); the result is RGB32.
QImage ReduceBy(const QImage& fine, int factor);

// Copies `picture` onto `target` with its top left at (x, y), pixel for pixel.
void Put(QImage& target, int x, int y, const QImage& picture);

// Paints a pixel pattern: each row string gives one row; '#' is `ink`, '+' is half ink over the target,
// '-' a quarter, anything else leaves the pixel alone.
void Stamp(QImage& target, int x, int y, std::initializer_list<const char*> rows, const QColor& ink);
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
