#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>

QImage NewPicture(int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

Canvas::Canvas(QImage* image, QPoint origin, QRect clip, CanvasSurface* surface)
    : image_(image), origin_(origin), surface_(surface)
{
    const QRect whole = image ? QRect(-origin, image->size()) : QRect();
    clip_ = clip.isEmpty() ? whole : clip;
}

QRect Canvas::DeviceClip(const QRect& surfaceRect) const
{
    if (!image_) return {};
    return surfaceRect.intersected(clip_).translated(origin_).intersected(image_->rect());
}

void Canvas::Changed(const QRect& surfaceRect) const
{
    if (!surface_) return;
    const QRect r = DeviceClip(surfaceRect);
    if (!r.isEmpty()) surface_->CanvasChanged(r);
}

template <class Fn> void Canvas::Paint(const QRect& bounds, Fn&& fn)
{
    if (!image_ || DeviceClip(bounds).isEmpty()) return;
    {
        QPainter p(image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(origin_);
        p.setClipRect(clip_);
        p.setPen(Pen == PenStyle::Clear ? QPen(Qt::NoPen) : QPen(PenColor, PenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Brush == BrushStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
        p.setFont(Font);
        fn(p);
    }
    Changed(bounds);
}

namespace {
// Maps destination offset i (0 .. dn - 1) to a source offset (0 .. sn - 1), mirrored or not.
int SourceOffset(int i, int dn, int sn, bool mirror)
{
    const int k = int(qint64(i) * sn / dn);
    return mirror ? sn - 1 - k : k;
}
} // namespace

void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& src)
{
    if (!image_ || !source.image_) return;
    const QRect d = dest.Covered();
    const QRect s = src.Covered();
    if (d.isEmpty() || s.isEmpty()) return;
    const bool mirrorX = (dest.Width() < 0) != (src.Width() < 0);
    const bool mirrorY = (dest.Height() < 0) != (src.Height() < 0);

    // A copy within one picture reads from a snapshot, so overlapping areas copy as they were.
    const QImage snapshot = source.image_ == image_ ? *source.image_ : QImage();
    const QImage& from = snapshot.isNull() ? *source.image_ : snapshot;
    const QRect fromClip = source.clip_.translated(source.origin_).intersected(from.rect());

    const QRect target = DeviceClip(d);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const int iy = y - origin_.y() - d.top();
        const int sy = s.top() + SourceOffset(iy, d.height(), s.height(), mirrorY) + source.origin_.y();
        if (sy < fromClip.top() || sy > fromClip.bottom()) continue;
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = target.left(); x <= target.right(); ++x) {
            const int ix = x - origin_.x() - d.left();
            const int sx = s.left() + SourceOffset(ix, d.width(), s.width(), mirrorX) + source.origin_.x();
            if (sx < fromClip.left() || sx > fromClip.right()) continue;
            switch (Mode) {
            case CopyMode::Copy: out[x] = in[sx]; break;
            case CopyMode::And: out[x] = in[sx] & out[x]; break;
            case CopyMode::Or: out[x] = in[sx] | out[x]; break;
            }
        }
    }
    Changed(d);
}

void Canvas::Draw(int x, int y, const QImage& picture)
{
    const QRect r(x, y, picture.width(), picture.height());
    Paint(r, [&](QPainter& p) { p.drawImage(QPoint(x, y), picture); });
}

void Canvas::StretchDraw(const Rect& dest, const QImage& picture)
{
    const QRect r = dest.Covered();
    Paint(r, [&](QPainter& p) { p.drawImage(r, picture); });
}

QRgb Canvas::Pixel(int x, int y) const
{
    const QRect r = DeviceClip(QRect(x, y, 1, 1));
    return r.isEmpty() ? 0 : image_->pixel(r.topLeft());
}

void Canvas::SetPixel(int x, int y, const QColor& color)
{
    const QRect r = DeviceClip(QRect(x, y, 1, 1));
    if (r.isEmpty()) return;
    image_->setPixel(r.topLeft(), color.rgb());
    Changed(QRect(x, y, 1, 1));
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = penPos_, to(x, y);
    const int w = std::max(PenWidth, 1);
    const QRect bounds = QRect(from, to).normalized().adjusted(-w, -w, w, w);
    Paint(bounds, [&](QPainter& p) {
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
    Paint(r, [&](QPainter& p) {
        if (Pen == PenStyle::Clear) p.fillRect(r, p.brush());
        else p.drawRect(r.adjusted(0, 0, -1, -1));
    });
}

void Canvas::FillRect(const Rect& rect)
{
    const QRect r = rect.Covered();
    Paint(r, [&](QPainter& p) { p.fillRect(r, QBrush(BrushColor)); });
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    const QRect r(left, top, right - left, bottom - top);
    Paint(r, [&](QPainter& p) {
        p.drawRoundedRect(QRectF(r.adjusted(0, 0, -1, -1)), cornerWidth / 2.0, cornerHeight / 2.0);
    });
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    const QRect r(left, top, right - left, bottom - top);
    Paint(r, [&](QPainter& p) { p.drawEllipse(r.adjusted(0, 0, -1, -1)); });
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics fm(Font);
    const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
    Paint(box, [&](QPainter& p) {
        if (Brush == BrushStyle::Solid) p.fillRect(box, BrushColor);
        p.setPen(FontColor);
        p.drawText(QPoint(x, y + fm.ascent()), text);
    });
}

void Canvas::DrawText(const QRect& box, int flags, const QString& text)
{
    Paint(box, [&](QPainter& p) {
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
        for (int x = r.left(); x <= r.right(); ++x) line[x] ^= 0x00FFFFFFu;
    }
    Changed(rect.Covered());
}
