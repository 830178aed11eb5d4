/*
 * Keeps the state of windowless controls and draws them onto the parent form's backing picture. A
 * setter changes its field and marks the affected rectangle on the form; the form later calls
 * PaintOn, which sets up a clipped canvas and runs the virtual Paint. Drawing outside that path
 * goes straight to the backing picture and lasts until the area is composed again. An image holds
 * its pictures in layers, one per device pixel ratio, and picks the layer that fits the canvas it
 * is painted on.
 */
#include "Controls.h"

#include "Form.h"

#include <QFontMetrics>

// ---------------------------------------------------------------- GraphicControl

GraphicControl::GraphicControl(QObject* owner) : QObject(owner) {}

GraphicControl::~GraphicControl()
{
    if (parent_) parent_->RemoveControl(this);
}

void GraphicControl::SetParent(Form* parent)
{
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->AddControl(this);
}

void GraphicControl::SetBounds(int left, int top, int width, int height)
{
    const QRect old = bounds_;
    bounds_ = QRect(left, top, std::max(width, 0), std::max(height, 0));
    if (parent_ && old != bounds_) parent_->ControlMoved(this, old);
}

void GraphicControl::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    // Invalidate would skip a control that has just been hidden, and its pixels would stay on the
    // form, so the rectangle is marked directly.
    if (parent_) parent_->MarkDirty(bounds_);
}

void GraphicControl::BringToFront()
{
    if (parent_) parent_->RaiseControl(this, true);
}

void GraphicControl::SendToBack()
{
    if (parent_) parent_->RaiseControl(this, false);
}

void GraphicControl::Invalidate()
{
    // A hidden control shows nothing: a change to it must not repaint its form.
    if (parent_ && visible_) parent_->MarkDirty(bounds_);
}

void GraphicControl::Repaint()
{
    Invalidate();
    if (parent_) parent_->FlushPaint();
}

Canvas& GraphicControl::ControlCanvas()
{
    if (paintCanvas_) return *paintCanvas_;
    if (!parent_) {
        directCanvas_ = Canvas();
        return directCanvas_;
    }
    // The canvas has no picture until its first use with a parent, so the form's font and colour
    // are taken once and a caller's later changes to them survive.
    if (!directCanvas_.IsValid()) {
        directCanvas_.Font = ParentFont();
        directCanvas_.FontColor = parent_->FontColor;
    }
    // Keeps the drawing state a caller set up earlier and follows the control's current place.
    directCanvas_.Retarget(const_cast<QImage*>(&parent_->BackingPicture()), bounds_.topLeft(),
                           QRect(QPoint(), bounds_.size()), this);
    return directCanvas_;
}

void GraphicControl::CanvasChanged(const QRect& imageRect)
{
    // The pixels are already in the backing picture and need only be shown. MarkDirty would
    // compose the area again and wipe out the direct drawing.
    if (parent_) parent_->ClientWidget()->update(imageRect);
}

void GraphicControl::BeginDrag(bool immediate)
{
    if (parent_) parent_->StartDrag(this, immediate);
}

bool GraphicControl::Dragging() const { return parent_ && parent_->drag_.source == this && parent_->drag_.started; }

QFont GraphicControl::ParentFont() const { return parent_ ? parent_->font() : QFont(); }

void GraphicControl::PaintOn(QImage& picture, const QRect& area)
{
    // The clip is in the control's own coordinates: area (10, 10) of 50 x 50 and bounds (40, 20)
    // of 30 x 30 give (0, 0) of 20 x 30. An empty clip must return here, because Canvas takes one
    // to mean the whole picture.
    const QRect clip = area.intersected(bounds_).translated(-bounds_.topLeft());
    if (clip.isEmpty()) return;
    Canvas canvas(&picture, bounds_.topLeft(), clip);
    canvas.Font = ParentFont();
    canvas.FontColor = parent_ ? parent_->FontColor : QColor(Qt::black);
    paintCanvas_ = &canvas;
    Paint(canvas);
    paintCanvas_ = nullptr;
}

void GraphicControl::Paint(Canvas&)
{
    if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------- Image

void Image::SetPicture(const QImage& picture)
{
    followsWindow_ = false;
    // The old layers go together with their canvases, so a reference got earlier from
    // PictureCanvas must not be used after this.
    layers_.assign(1, Layer{picture, {}});
    if (AutoSize) {
        const QSize size = picture.deviceIndependentSize().toSize();
        SetBounds(Left(), Top(), size.width(), size.height());
    }
    Invalidate();
}

void Image::SetFinerPicture(const QImage& picture)
{
    const int ratio = PictureRatio(picture.devicePixelRatio());
    if (ratio == 1) return;
    Layer& layer = LayerFor(ratio);
    // LayerFor answers with the first layer when no finer one has this ratio, so that address
    // means a new layer is needed. Adding at the end of a deque leaves the other layers in place,
    // and their canvases keep pointing at the right pictures.
    if (&layer == &layers_[0])
        layers_.push_back(Layer{picture, {}});
    else
        layer = Layer{picture, {}};
    Invalidate();
}

void Image::SetPicturesOf(const Image& other)
{
    SetPicture(other.Picture());
    for (std::size_t i = 1; i < other.layers_.size(); ++i) SetFinerPicture(other.layers_[i].picture);
}

void Image::MakeWindowPicture(int width, int height)
{
    const Form* owner = OwnerForm();
    SetPicture(NewPicture(width, height, owner ? owner->PixelRatio() : 1));
    // Set after SetPicture, which clears the flag.
    followsWindow_ = true;
}

Form* Image::OwnerForm() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* form = qobject_cast<Form*>(o)) return form;
    return nullptr;
}

void Image::FollowRatio(int ratio)
{
    Layer& layer = layers_[0];
    if (!followsWindow_ || PictureRatio(layer.picture.devicePixelRatio()) == ratio) return;
    // The old picture is kept alive as the source of the copy. Going from ratio 1 to 2, each old
    // pixel fills a 2 x 2 block of the new picture.
    QImage old = std::move(layer.picture);
    const QSize size = old.deviceIndependentSize().toSize();
    layer.picture = NewPicture(size.width(), size.height(), ratio);
    const Rect whole(0, 0, size.width(), size.height());
    Canvas to(&layer.picture);
    to.CopyRect(whole, Canvas(&old), whole);
    if (layer.canvas) layer.canvas->Retarget(&layer.picture, QPoint(), QRect(), &pictureSurface_);
    Invalidate();
}

Image::Layer& Image::LayerFor(int ratio)
{
    for (std::size_t i = 1; i < layers_.size(); ++i)
        if (PictureRatio(layers_[i].picture.devicePixelRatio()) == ratio) return layers_[i];
    return layers_[0];
}

Canvas& Image::CanvasOf(Layer& layer)
{
    if (!layer.canvas) {
        // Canvas draws on RGB32 pictures, so another format is converted when a canvas is first
        // asked for; a picture that is merely shown keeps its format. The ratio is carried over so
        // that the logical size stays the same.
        if (layer.picture.format() != QImage::Format_RGB32) {
            const qreal ratio = layer.picture.devicePixelRatio();
            layer.picture = layer.picture.convertToFormat(QImage::Format_RGB32);
            layer.picture.setDevicePixelRatio(ratio);
        }
        layer.canvas.emplace(&layer.picture, QPoint(), QRect(), &pictureSurface_);
        layer.canvas->Font = ParentFont();
    }
    return *layer.canvas;
}

Canvas& Image::PictureCanvas() { return CanvasOf(layers_[0]); }

Canvas& Image::PictureCanvas(int ratio) { return CanvasOf(LayerFor(ratio)); }

void Image::Paint(Canvas& canvas)
{
    const QImage& picture = LayerFor(canvas.Ratio()).picture;
    if (picture.isNull()) return;
    if (Stretch)
        canvas.StretchDraw({0, 0, Width(), Height()}, picture);
    else
        canvas.Draw(0, 0, picture);
}

// ---------------------------------------------------------------- Bevel

void Bevel::SetShape(Shapes shape)
{
    shape_ = shape;
    Invalidate();
}

void Bevel::SetStyle(Styles style)
{
    style_ = style;
    Invalidate();
}

void Bevel::Paint(Canvas& canvas)
{
    const QColor light(255, 255, 255), dark(128, 128, 128);
    const bool raised = style_ == Styles::Raised;
    // LineTo leaves out its end point, so the two strokes meet without overlapping: for a 10 x 10
    // box the first colour takes (0, 9) up to (0, 0) and on to (9, 0), the second (9, 1) down to
    // (9, 9) and back to (1, 9).
    auto edge = [&](int l, int t, int r, int b, const QColor& topLeft, const QColor& bottomRight) {
        canvas.PenColor = topLeft;
        canvas.MoveTo(l, b - 1);
        canvas.LineTo(l, t);
        canvas.LineTo(r, t);
        canvas.PenColor = bottomRight;
        canvas.MoveTo(r - 1, t + 1);
        canvas.LineTo(r - 1, b - 1);
        canvas.LineTo(l, b - 1);
    };
    const int w = Width(), h = Height();
    if (shape_ == Shapes::Box) {
        edge(0, 0, w, h, raised ? light : dark, raised ? dark : light);
    } else {
        // A frame is two boxes one pixel apart in opposite colours, which reads as a ridge or a
        // groove. The second is drawn over the first where they cross.
        edge(0, 0, w - 1, h - 1, raised ? light : dark, raised ? light : dark);
        edge(1, 1, w, h, raised ? dark : light, raised ? dark : light);
    }
}

// ---------------------------------------------------------------- Label

void Label::SetCaption(const QString& caption)
{
    caption_ = caption;
    AdjustSize();
    Invalidate();
}

void Label::AdjustSize()
{
    // Font, WordWrap and AutoSize are plain fields, so a change to one affects the size only at
    // the next call of this method or of SetCaption.
    if (!AutoSize) return;
    const QFontMetrics fm(Font.value_or(ParentFont()));
    if (WordWrap) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(Width(), 1), 10000), int(Qt::TextWordWrap), caption_);
        SetBounds(Left(), Top(), Width(), r.height());
    } else {
        const QRect r = fm.boundingRect(QRect(0, 0, 10000, 10000), 0, caption_);
        // The font's line height is the least height, so an empty caption still keeps one line.
        SetBounds(Left(), Top(), r.width(), std::max(r.height(), fm.height()));
    }
}

void Label::Paint(Canvas& canvas)
{
    if (!Transparent) {
        canvas.BrushColor = Color;
        canvas.FillRect({0, 0, Width(), Height()});
    }
    canvas.Font = Font.value_or(ParentFont());
    canvas.FontColor = FontColor;
    const int flags = int(Alignment) | Qt::AlignTop | (WordWrap ? Qt::TextWordWrap : 0);
    canvas.DrawText(QRect(0, 0, Width(), Height()), flags, caption_);
}

// ---------------------------------------------------------------- Gauge

void Gauge::SetProgress(int progress)
{
    if (progress == progress_) return;
    progress_ = progress;
    Invalidate();
}

void Gauge::Paint(Canvas& canvas)
{
    const int w = Width(), h = Height();
    canvas.PenColor = Qt::black;
    canvas.BrushColor = BackColor;
    canvas.Rectangle(0, 0, w, h);
    // At least 1, so that equal limits do not divide by zero. With limits 0 and 100, progress 25
    // and a height of 42, inner is 40 and filled 10, and the bar covers rows 31 to 40, just above
    // the bottom border.
    const int span = std::max(MaxValue - MinValue, 1);
    const int inner = h - 2;
    const int filled = std::clamp((progress_ - MinValue) * inner / span, 0, inner);
    canvas.BrushColor = ForeColor;
    canvas.FillRect({1, h - 1 - filled, w - 1, h - 1});
}
