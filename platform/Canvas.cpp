/*
 * Draws into a QImage in a surface's logical coordinates, while the picture itself may hold up to
 * three device pixels per logical one along each axis. Retarget sets the picture, origin, clip and
 * ratio that the other methods work from. Shapes, text and scaled pictures go through Paint, which
 * sets up a QPainter with the current pen, brush and font; block copies, single pixels and
 * inversion write the rows directly, kept inside the picture by DeviceClip. Drawing ends in
 * Changed, which reports the touched area to the surface.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int kMaxRatio = 3;

QRect Scaled(const QRect& r, int ratio) { return {r.topLeft() * ratio, r.size() * ratio}; }
} // namespace

// Rounds up so that the picture is no coarser than the screen, until the limit of 3: 1.25 gives 2
// and 4.0 gives 3. The 0.01 absorbs a small excess, so 1.005 stays 1.
int PictureRatio(qreal ratio) { return std::clamp(int(std::ceil(ratio - 0.01)), 1, kMaxRatio); }

QImage NewPicture(int width, int height, int ratio)
{
    ratio = std::clamp(ratio, 1, kMaxRatio);
    QImage image(std::max(width, 0) * ratio, std::max(height, 0) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

Canvas::Canvas(QImage* image, QPoint origin, QRect clip, CanvasSurface* surface)
{
    Retarget(image, origin, clip, surface);
}

void Canvas::Retarget(QImage* image, QPoint origin, QRect clip, CanvasSurface* surface)
{
    image_ = image;
    origin_ = origin;
    surface_ = surface;
    ratio_ = image ? PictureRatio(image->devicePixelRatio()) : 1;
    // The origin is where the surface's (0, 0) lies in the picture, so the picture begins at its
    // negative: with origin (10, 20), a 100 by 80 picture covers x from -10 to 89 and y from -20
    // to 59.
    const QRect whole = image ? QRect(-origin, image->size() / ratio_) : QRect();
    clip_ = clip.isEmpty() ? whole : clip;
}

QRect Canvas::PictureClip(const QRect& surfaceRect) const
{
    if (!image_) return {};
    return surfaceRect.intersected(clip_).translated(origin_).intersected(QRect(QPoint(), image_->size() / ratio_));
}

QRect Canvas::DeviceClip(const QRect& surfaceRect) const { return Scaled(PictureClip(surfaceRect), ratio_); }

void Canvas::Changed(const QRect& surfaceRect) const
{
    if (!surface_) return;
    const QRect r = PictureClip(surfaceRect);
    if (!r.isEmpty()) surface_->CanvasChanged(r);
}

template <class Fn> void Canvas::Paint(const QRect& bounds, Outline outline, Fn&& fn)
{
    if (!image_ || PictureClip(bounds).isEmpty()) return;
    {
        // The picture's ratio scales the painter. Qt centres an outline on its path, which at 1x falls
        // on the pixel to the right and below; at finer ratios half a logical pixel puts it there too.
        QPainter p(image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Moving to the origin before setting the clip keeps clip_ in surface coordinates; the
        // half-pixel shift comes after, so it moves outlines and not the clip.
        p.translate(origin_);
        p.setClipRect(clip_);
        if (outline == Outline::Pen && ratio_ > 1) p.translate(0.5, 0.5);
        p.setPen(Pen == PenStyle::Clear ? QPen(Qt::NoPen)
                                        : QPen(PenColor, PenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Brush == BrushStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
        p.setFont(Font);
        fn(p);
    }
    // The painter is gone by now, so the surface may use the picture at once.
    Changed(bounds);
}

namespace {
// For each destination offset along one axis, the source coordinate it reads (mirrored or not), or -1
// where that falls outside the readable source range [lo, hi].
std::vector<int> SourceMap(int destFirst, int count, int destOrigin, int dn, int sFirst, int sn, bool mirror, int lo,
                           int hi)
{
    std::vector<int> map(std::size_t(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        // Offsets count from the whole destination's edge, not the clipped one, so a partly hidden
        // copy reads the same source pixels as a full one.
        const int i = destFirst + k - destOrigin;
        // Stretching 2 pixels to 4 reads offsets 0, 0, 1, 1; shrinking 4 to 2 reads 0, 2. The
        // product is taken in 64 bits so that large sizes do not overflow.
        const int o = dn == sn ? i : int(qint64(i) * sn / dn);
        const int v = sFirst + (mirror ? sn - 1 - o : o);
        map[std::size_t(k)] = v < lo || v > hi ? -1 : v;
    }
    return map;
}
} // namespace

void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& src)
{
    if (!image_ || !source.image_) return;
    const QRect d = dest.Covered();
    const QRect s = src.Covered();
    if (d.isEmpty() || s.isEmpty()) return;
    const QRect target = DeviceClip(d);
    if (target.isEmpty()) return;
    const bool mirrorX = (dest.Width() < 0) != (src.Width() < 0);
    const bool mirrorY = (dest.Height() < 0) != (src.Height() < 0);

    // Everything below is in device pixels: the destination's in its picture, the source's in its own.
    const int rs = source.ratio_;
    const QRect dd = Scaled(d.translated(origin_), ratio_);
    const QRect sd = Scaled(s.translated(source.origin_), rs);
    // What may be read: the source's surface, within its picture.
    QRect readable = Scaled(source.clip_.translated(source.origin_), rs).intersected(source.image_->rect());
    const auto xs = SourceMap(target.left(), target.width(), dd.left(), dd.width(), sd.left(), sd.width(), mirrorX,
                              readable.left(), readable.right());
    const auto ys = SourceMap(target.top(), target.height(), dd.top(), dd.height(), sd.top(), sd.height(), mirrorY,
                              readable.top(), readable.bottom());

    // A copy within one picture reads from a copy of the source area, so overlaps copy as they were.
    const QImage* from = source.image_;
    QImage area;
    QPoint shift;
    if (from == image_) {
        readable = readable.intersected(sd);
        area = from->copy(readable);
        from = &area;
        shift = readable.topLeft();
    }

    const int width = target.width();
    // An upright same-size row whose pixels are all readable is one contiguous run.
    const bool straight =
        Mode == CopyMode::Copy && !mirrorX && dd.width() == sd.width() && xs.front() >= 0 && xs.back() >= 0;
    uchar* bits = image_->bits(); // detaches once, not per row
    const qsizetype stride = image_->bytesPerLine();
    for (int k = 0; k < target.height(); ++k) {
        const int sy = ys[std::size_t(k)];
        // A row the source cannot supply leaves the destination as it was, not blank; the same
        // goes for single pixels below.
        if (sy < 0) continue;
        const auto* in = reinterpret_cast<const QRgb*>(from->constScanLine(sy - shift.y())) - shift.x();
        auto* out = reinterpret_cast<QRgb*>(bits + (target.top() + k) * stride) + target.left();
        if (straight) {
            // memcpy must not be given overlapping memory, which holds because a copy within one
            // picture reads from the separate area.
            std::memcpy(out, in + xs.front(), std::size_t(width) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int sx = xs[std::size_t(x)];
            if (sx < 0) continue;
            switch (Mode) {
            case CopyMode::Copy: out[x] = in[sx]; break;
            // A white source pixel keeps the destination under And and a black one turns it black;
            // under Or, black keeps it and white turns it white.
            case CopyMode::And: out[x] &= in[sx]; break;
            case CopyMode::Or: out[x] |= in[sx]; break;
            }
        }
    }
    Changed(d);
}

void Canvas::CopyRuns(int x, int y, const QImage& picture, std::span<const Run> rows)
{
    // Rows are copied as raw bytes with no scaling, so a picture of another format or ratio is
    // refused and nothing is drawn.
    if (!image_ || picture.format() != image_->format() || PictureRatio(picture.devicePixelRatio()) != ratio_) return;
    const QRect bounds(x, y, picture.width() / ratio_, picture.height() / ratio_);
    const QRect target = DeviceClip(bounds);
    if (target.isEmpty()) return;
    const QPoint at = Scaled(bounds.translated(origin_), ratio_).topLeft();
    uchar* bits = image_->bits(); // detaches once, not per row
    const qsizetype stride = image_->bytesPerLine();
    // Fewer runs than picture rows end the copy early; surplus runs are not read.
    const int lastRow = std::min(target.bottom(), at.y() + int(rows.size()) - 1);
    for (int dy = target.top(); dy <= lastRow; ++dy) {
        const int sy = dy - at.y();
        const Run& run = rows[std::size_t(sy)];
        // Runs are inclusive and in device pixels from the picture's left edge. With that edge at
        // 20, a run from 3 to 7 writes pixels 23 to 27; if the target begins at 25, writing starts
        // there, from picture pixel 5. A run whose First exceeds its Last copies nothing.
        const int first = std::max(target.left(), at.x() + run.First);
        const int last = std::min(target.right(), at.x() + run.Last);
        if (first > last) continue;
        std::memcpy(bits + dy * stride + first * 4, picture.constScanLine(sy) + (first - at.x()) * 4,
                    std::size_t(last - first + 1) * 4);
    }
    Changed(bounds);
}

void Canvas::Draw(int x, int y, const QImage& picture)
{
    const QRect r(QPoint(x, y), picture.deviceIndependentSize().toSize());
    Paint(r, Outline::None, [&](QPainter& p) { p.drawImage(QPoint(x, y), picture); });
}

void Canvas::StretchDraw(const Rect& dest, const QImage& picture)
{
    const QRect r = dest.Covered();
    Paint(r, Outline::None, [&](QPainter& p) { p.drawImage(r, picture); });
}

QRgb Canvas::Pixel(int x, int y) const
{
    const QRect r = DeviceClip(QRect(x, y, 1, 1));
    // Outside the clip the answer is 0, which differs from black: an RGB32 pixel reads with its
    // alpha byte full.
    return r.isEmpty() ? 0 : image_->pixel(r.topLeft());
}

void Canvas::SetPixel(int x, int y, const QColor& color)
{
    const QRect r = DeviceClip(QRect(x, y, 1, 1));
    if (r.isEmpty()) return;
    const QRgb rgb = color.rgb();
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::fill_n(reinterpret_cast<QRgb*>(image_->scanLine(row)) + r.left(), r.width(), rgb);
    Changed(QRect(x, y, 1, 1));
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = penPos_, to(x, y);
    const int w = std::max(PenWidth, 1);
    const QRect bounds = QRect(from, to).normalized().adjusted(-w, -w, w, w);
    Paint(bounds, Outline::Pen, [&](QPainter& p) {
        // Without this the division by n below would be by zero; the pen position is still set
        // afterwards.
        if (from == to) return;
        // GDI leaves out the last pixel of a line; one pixel short along the major axis does the same.
        const QPoint delta = to - from;
        const int n = std::max(std::abs(delta.x()), std::abs(delta.y()));
        const QPointF end = QPointF(from) + QPointF(delta) * (double(n - 1) / n);
        p.drawLine(QPointF(from), end.toPoint());
    });
    penPos_ = to;
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    const QRect r(left, top, right - left, bottom - top);
    if (Pen == PenStyle::Clear) {
        Paint(r, Outline::None, [&](QPainter& p) { p.fillRect(r, p.brush()); });
        return;
    }
    // drawRect outlines one pixel more than the size it is given, so a rectangle from 0 to 10 is
    // passed as 9 wide and covers pixels 0 to 9; right and bottom stay exclusive.
    Paint(r, Outline::Pen, [&](QPainter& p) { p.drawRect(r.adjusted(0, 0, -1, -1)); });
}

void Canvas::FillRect(const Rect& rect)
{
    const QRect r = rect.Covered();
    // Fills with BrushColor even when Brush is Clear, unlike Rectangle.
    Paint(r, Outline::None, [&](QPainter& p) { p.fillRect(r, QBrush(BrushColor)); });
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    const QRect r(left, top, right - left, bottom - top);
    Paint(r, Outline::Pen, [&](QPainter& p) {
        // The corner sizes are whole diameters while Qt takes radii, so 16 becomes 8.
        p.drawRoundedRect(QRectF(r.adjusted(0, 0, -1, -1)), cornerWidth / 2.0, cornerHeight / 2.0);
    });
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    const QRect r(left, top, right - left, bottom - top);
    Paint(r, Outline::Pen, [&](QPainter& p) { p.drawEllipse(r.adjusted(0, 0, -1, -1)); });
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics fm(Font);
    const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
    Paint(box, Outline::None, [&](QPainter& p) {
        if (Brush == BrushStyle::Solid) p.fillRect(box, BrushColor);
        p.setPen(FontColor);
        // y is the top of the text, but Qt draws from the baseline, so the ascent is added.
        p.drawText(QPoint(x, y + fm.ascent()), text);
    });
}

void Canvas::DrawText(const QRect& box, int flags, const QString& text)
{
    Paint(box, Outline::None, [&](QPainter& p) {
        p.setPen(FontColor);
        p.drawText(box, flags, text);
    });
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }

int Canvas::TextHeight(const QString&) const { return QFontMetrics(Font).height(); }

void Canvas::InvertRect(const Rect& rect)
{
    const QRect r = DeviceClip(rect.Covered());
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        // Flips the colour bits and leaves the top byte alone: 0xFF112233 becomes 0xFFEEDDCC, and
        // a second call over the same area restores it.
        for (int x = r.left(); x <= r.right(); ++x) line[x] ^= 0x00FFFFFFu;
    }
    Changed(rect.Covered());
}
