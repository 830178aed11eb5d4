#pragma once
#include "Geometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <span>

// Told when drawing outside a paint handler changed pixels that the screen shows.
class CanvasSurface {
public:
    virtual void CanvasChanged(const QRect& imageRect) = 0;

protected:
    ~CanvasSurface() = default;
};

enum class CopyMode { Copy, And, Or };
enum class BrushStyle { Solid, Clear };
enum class PenStyle { Solid, Clear };

// A drawing surface with the behaviour of a GDI device context over an RGB32 picture: coordinates are
// the surface's own, (0, 0) at `origin` of the picture, and nothing is drawn outside `clip`.
// Coordinates are logical pixels: on a picture with a device pixel ratio of r (1, 2 or 3) each one
// covers r x r pixels of the picture, and every operation keeps its 1x meaning at that size.
// Pen, brush, font and copy mode are plain fields, reset for every new canvas as on a fresh context:
// a black pen one pixel wide, a solid white brush, the owner's font.
class Canvas {
public:
    Canvas() = default;
    // `clip` is in surface coordinates; an empty one means the whole picture.
    Canvas(QImage* image, QPoint origin = {}, QRect clip = {}, CanvasSurface* surface = nullptr);
    // Points the canvas at another picture or place, keeping its pen, brush, font and copy mode.
    void Retarget(QImage* image, QPoint origin = {}, QRect clip = {}, CanvasSurface* surface = nullptr);

    QImage* Picture() const { return image_; }
    bool IsValid() const { return image_ != nullptr; }
    int Ratio() const { return ratio_; }
    int Width() const { return clip_.width(); }
    int Height() const { return clip_.height(); }

    QColor PenColor = Qt::black;
    int PenWidth = 1;
    PenStyle Pen = PenStyle::Solid;
    QColor BrushColor = Qt::white;
    BrushStyle Brush = BrushStyle::Solid;
    QFont Font;
    QColor FontColor = Qt::black;
    CopyMode Mode = CopyMode::Copy;

    // One block transfer from `src` on `source` to `dest`. Extents with opposite signs on the two sides
    // mirror along that axis; each extent covers pixels by the Windows rule (see Rect::Covered).
    // Unequal sizes stretch by nearest pixel. Source pixels outside the source picture copy nothing.
    // Both sides are read in their own picture's device pixels, so a source of the target's ratio
    // copies pixel for pixel and one of another ratio is stretched to fit.
    void CopyRect(const Rect& dest, const Canvas& source, const Rect& src);
    // A run of device pixels of one row, first to last inclusive.
    struct Run {
        int First, Last;
    };
    // Copies `picture`, made at this canvas's device pixel ratio, with its top left at (x, y), but of
    // each of its device pixel rows only the run `rows` gives for it: a shape that is not a rectangle
    // (a card inside its rounded corners) at the cost of one block copy. Rows past the list copy
    // nothing; a picture of another ratio or format copies nothing.
    void CopyRuns(int x, int y, const QImage& picture, std::span<const Run> rows);
    void Draw(int x, int y, const QImage& picture);
    void StretchDraw(const Rect& dest, const QImage& picture);

    QRgb Pixel(int x, int y) const; // 0 outside the surface; the top-left device pixel of a logical one
    void SetPixel(int x, int y, const QColor& color); // the whole logical pixel

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y); // the end point itself is not drawn
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const Rect& r); // brush only
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Ellipse(int left, int top, int right, int bottom);
    // Text with its top left at (x, y); a solid brush fills the text's box behind it.
    void TextOut(int x, int y, const QString& text);
    // Text laid out in a box with Qt alignment and wrapping flags, in the font colour, no background.
    void DrawText(const QRect& box, int flags, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void InvertRect(const Rect& r);

private:
    // The part of a surface rectangle that lies in the clip and the picture, in logical picture
    // coordinates, and the same in device pixels.
    QRect PictureClip(const QRect& surfaceRect) const;
    QRect DeviceClip(const QRect& surfaceRect) const;
    void Changed(const QRect& surfaceRect) const;
    enum class Outline { None, Pen };
    template <class Fn> void Paint(const QRect& bounds, Outline outline, Fn&& fn);

    QImage* image_ = nullptr;
    QPoint origin_;
    QRect clip_; // surface coordinates
    CanvasSurface* surface_ = nullptr;
    int ratio_ = 1;
    QPoint penPos_;
};

// A picture of `width` x `height` logical pixels at device pixel `ratio`, in the canvas format, white.
QImage NewPicture(int width, int height, int ratio = 1);

// The whole device pixel ratio a picture is made at for a screen of `ratio`: a fractional one takes the
// next larger, which the window system then scales down smoothly.
int PictureRatio(qreal ratio);
