/*
 * Holds the drawing surface and the pixel helpers the pictures are made with. A HiRes is painted
 * through P() and then closed by Reduce, which hands its samples to ReduceBy; the other helpers
 * work directly on finished pictures, reading the ratio from the picture where they need it.
 */
#include "Raster.h"

namespace artgen {

// A 32-pixel square takes 256 samples a side at ratio 1 (32 * 8) and also at ratio 2 (32 * 2 * 4).
HiRes::HiRes(int width, int height, const QColor& background, int ratio)
    : ratio_(ratio), samples_(ratio == 1 ? 8 : 4),
      fine_(width * ratio * samples_, height * ratio * samples_, QImage::Format_RGB32)
{
    fine_.fill(background);
    painter_ = std::make_unique<QPainter>(&fine_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->scale(ratio * samples_, ratio * samples_);
}

HiRes::~HiRes() = default;

QImage HiRes::Reduce()
{
    // The painter must end before its image is read. P() has nothing to return after this.
    painter_.reset();
    QImage out = ReduceBy(fine_, samples_);
    out.setDevicePixelRatio(ratio_);
    return out;
}

QImage Blank(int width, int height, int ratio, const QColor& fill)
{
    QImage out(width * ratio, height * ratio, QImage::Format_RGB32);
    out.fill(fill);
    out.setDevicePixelRatio(ratio);
    return out;
}

int RatioOf(const QImage& picture) { return std::max(1, qRound(picture.devicePixelRatio())); }

void FillLogical(QImage& target, const QRect& r, QRgb colour)
{
    const int ratio = RatioOf(target);
    // QRect's bottom is its last row, hence the + 1: rows 2..4 at ratio 2 become 4..9.
    for (int y = r.top() * ratio; y < (r.bottom() + 1) * ratio; ++y)
        for (int x = r.left() * ratio; x < (r.right() + 1) * ratio; ++x) target.setPixel(x, y, colour);
}

QImage ReduceBy(const QImage& fine, int factor)
{
    const QImage src = fine.convertToFormat(QImage::Format_RGB32);
    // Pixels left over when the size is no multiple of factor are dropped.
    const int w = src.width() / factor, h = src.height() / factor;
    QImage out(w, h, QImage::Format_RGB32);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y * factor + dy)) + x * factor;
                for (int dx = 0; dx < factor; ++dx) {
                    r += qRed(s[dx]);
                    g += qGreen(s[dx]);
                    b += qBlue(s[dx]);
                }
            }
            // Adding n / 2 rounds to nearest instead of down.
            line[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return out;
}

// Only the position is scaled, so the picture must already be drawn for the target's ratio.
void Put(QImage& target, int x, int y, const QImage& picture)
{
    const int ratio = RatioOf(target);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            target.setPixel(x * ratio + px, y * ratio + py, picture.pixel(px, py) | 0xff000000u);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // The 0.5 rounds to nearest, given t in 0..1.
    auto m = [t](int u, int v) { return int(u + (v - u) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

void Stamp(QImage& target, int x, int y, const char* const* rows, int count, const QColor& ink)
{
    for (int r = 0; r < count; ++r) {
        for (int c = 0; rows[r][c] != '\0'; ++c) {
            const char ch = rows[r][c];
            double t = ch == '#' ? 1.0 : ch == '+' ? 0.5 : ch == '-' ? 0.25 : 0.0;
            if (t == 0.0) continue;
            // Unlike Put, x and y count device pixels here.
            const QColor under(target.pixel(x + c, y + r));
            target.setPixel(x + c, y + r, Mix(under, ink, t).rgb());
        }
    }
}

} // namespace artgen
