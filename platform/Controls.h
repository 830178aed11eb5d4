#pragma once
#include "Canvas.h"
#include "Input.h"

#include <QAccessible>
#include <QImage>
#include <QObject>
#include <QRect>
#include <deque>
#include <functional>
#include <optional>

class Form;

// A windowless control drawn onto its parent form's backing picture in z-order. It is owned by its
// QObject owner (usually the form) and shown only while it has a parent form; a control without a
// parent is never drawn and never hit.
class GraphicControl : public QObject, private CanvasSurface {
    Q_OBJECT
public:
    explicit GraphicControl(QObject* owner);
    ~GraphicControl() override;

    void SetParent(Form* parent);
    Form* ParentForm() const { return parent_; }

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    int Tag = 0;

    // What a screen reader calls the control, says of it and takes it for. A control without an
    // accessible name is not shown to a screen reader (see Form::AccessibleControls).
    QString AccessibleName;
    QString AccessibleDescription;
    QAccessible::Role AccessibleRole = QAccessible::Graphic;

    int Left() const { return bounds_.x(); }
    int Top() const { return bounds_.y(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    QRect BoundsRect() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void BringToFront();
    void SendToBack();
    // Marks the control's rectangle for repainting; Repaint also paints it before returning.
    void Invalidate();
    void Repaint();

    // Inside a paint handler the canvas being painted; elsewhere a canvas drawing straight onto the
    // form's picture, which stays until that area is next repainted.
    Canvas& ControlCanvas();

    std::function<void(GraphicControl*)> OnPaint;
    std::function<void(GraphicControl*, MouseButton, ShiftState, int x, int y)> OnMouseDown;
    std::function<void(GraphicControl*, MouseButton, ShiftState, int x, int y)> OnMouseUp;
    std::function<void(GraphicControl*, ShiftState, int x, int y)> OnMouseMove;
    std::function<void(GraphicControl*)> OnClick;
    std::function<void(GraphicControl*)> OnDblClick;
    // Drag sources and targets are controls or forms; a target of nullptr means the drag ended nowhere.
    std::function<void(GraphicControl*, QObject* source, int x, int y, DragState, bool& accept)> OnDragOver;
    std::function<void(GraphicControl*, QObject* source, int x, int y)> OnDragDrop;
    std::function<void(GraphicControl*, QObject* target, int x, int y)> OnEndDrag;

    // Starts dragging this control: at once, or once the mouse has moved a few pixels while pressed.
    void BeginDrag(bool immediate);
    bool Dragging() const;

protected:
    // Draws the control; the base calls OnPaint.
    virtual void Paint(Canvas& canvas);
    QFont ParentFont() const;

private:
    friend class Form;
    void PaintOn(QImage& picture, const QRect& area);
    void CanvasChanged(const QRect& imageRect) override;

    Form* parent_ = nullptr;
    QRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Canvas* paintCanvas_ = nullptr;
    Canvas directCanvas_;
};

// A control that only paints through OnPaint.
class PaintBox : public GraphicControl {
    Q_OBJECT
public:
    using GraphicControl::GraphicControl;
};

// A control showing a picture of its own, which has its own canvas. It may also carry the same drawing
// at finer device pixel ratios: painting, and a copy from PictureCanvas(ratio), use the one that
// matches the target, so a 2x window shows the 2x drawing rather than the 1x one enlarged.
class Image : public GraphicControl {
    Q_OBJECT
public:
    using GraphicControl::GraphicControl;

    const QImage& Picture() const { return layers_[0].picture; }
    // Replaces the picture and drops every finer one.
    void SetPicture(const QImage& picture);
    // Adds or replaces the drawing at the picture's own device pixel ratio (2 or 3).
    void SetFinerPicture(const QImage& picture);
    // Takes another image's picture together with its finer ones.
    void SetPicturesOf(const Image& other);
    // Makes the picture a white one of `width` x `height` at the device pixel ratio of the form that
    // owns this image, and keeps it at that form's ratio: when the form reaches a screen of another
    // ratio the picture is made again at the new one, the drawing on it carried over (each logical
    // pixel as it was) until drawn anew, its canvas keeping pen, brush, font and copy mode. For the
    // pictures a window draws into while it runs; SetPicture ends the following.
    void MakeWindowPicture(int width, int height);
    // A canvas on the picture itself; drawing on it shows on the control. Keeps its state between calls.
    Canvas& PictureCanvas();
    // A canvas on the drawing made for device pixel `ratio`, or on the picture when there is none.
    Canvas& PictureCanvas(int ratio);

    bool Stretch = false;
    bool AutoSize = false;

protected:
    void Paint(Canvas& canvas) override;

private:
    friend class Form;
    // The form that owns this image, directly or through other owners; null when none does.
    Form* OwnerForm() const;
    // Remakes a window picture at `ratio`; any other picture stays as it is.
    void FollowRatio(int ratio);

    struct PictureSurface : ::CanvasSurface {
        Image* image;
        explicit PictureSurface(Image* i) : image(i) {}
        void CanvasChanged(const QRect&) override { image->Invalidate(); }
    } pictureSurface_{this};
    struct Layer {
        QImage picture;
        std::optional<Canvas> canvas;
    };
    Layer& LayerFor(int ratio);
    Canvas& CanvasOf(Layer& layer);
    std::deque<Layer> layers_ = std::deque<Layer>(1); // the picture first, then finer drawings; canvases point into it
    bool followsWindow_ = false;
};

// A bevelled box or frame, raised or lowered.
class Bevel : public GraphicControl {
    Q_OBJECT
public:
    enum class Shapes { Box, Frame };
    enum class Styles { Lowered, Raised };
    using GraphicControl::GraphicControl;

    Shapes Shape() const { return shape_; }
    Styles Style() const { return style_; }
    void SetShape(Shapes shape);
    void SetStyle(Styles style);

protected:
    void Paint(Canvas& canvas) override;

private:
    Shapes shape_ = Shapes::Box;
    Styles style_ = Styles::Lowered;
};

// A text caption, on its own background colour unless transparent.
class Label : public GraphicControl {
    Q_OBJECT
public:
    using GraphicControl::GraphicControl;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Size follows the text unless AutoSize is off; with WordWrap the width stays and lines break.
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = false;
    QColor Color = QColor(212, 208, 200);
    QColor FontColor = Qt::black;
    std::optional<QFont> Font; // the parent form's font when unset
    Qt::Alignment Alignment = Qt::AlignLeft;
    void AdjustSize();

protected:
    void Paint(Canvas& canvas) override;

private:
    QString caption_;
};

// A vertical bar gauge without text, filled from the bottom.
class Gauge : public GraphicControl {
    Q_OBJECT
public:
    using GraphicControl::GraphicControl;

    int MinValue = 0;
    int MaxValue = 100;
    int Progress() const { return progress_; }
    void SetProgress(int progress);
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;

protected:
    void Paint(Canvas& canvas) override;

private:
    int progress_ = 0;
};
