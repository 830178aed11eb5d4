/*
 * Runs a top-level window whose client area is one backing picture. Changed areas gather in dirty_
 * and are composed in the order background, FormPaint, controls from back to front, either at the
 * next paint event or at once through FlushPaint; the client widget then copies the picture to the
 * screen. A mouse press captures the topmost control under it until release, unless a drag takes
 * over the moves. Outer sizes and places are worked out from fixed frame measures around the
 * client area. ShowModal waits in a nested event loop that a nonzero modal result ends.
 */
#include "Form.h"

#include "Accessible.h"
#include "CloseRequest.h"
#include "Controls.h"
#include "Screen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

// The client area: shows the form's backing picture and hands mouse input to the form.
class FormClient : public QWidget {
public:
    explicit FormClient(Form* form) : QWidget(form), form_(form)
    {
        // paintEvent covers its whole region from the backing picture, so Qt need not erase the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Comes first because a new screen ratio replaces the backing picture and marks it dirty,
        // which the next step then composes.
        form_->FollowScreen();
        if (!form_->dirty_.isEmpty()) {
            const QRegion dirty = form_->dirty_;
            // Cleared before composing, so that an area marked by a paint handler meanwhile is
            // kept for the next paint event instead of being lost.
            form_->dirty_ = QRegion();
            form_->Recompose(dirty);
        }
        QPainter p(this);
        // At a fractional screen ratio the next whole one's picture is scaled down.
        const int ratio = form_->ratio_;
        p.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != ratio);
        // The target is in logical pixels and the source in device pixels: at ratio 2 the
        // rectangle (10, 20) of 30 x 40 is read from (20, 40) of 60 x 80.
        for (const QRect& r : e->region())
            p.drawImage(QRectF(r), form_->backing_, QRectF(r.topLeft() * ratio, r.size() * ratio));
    }
    void resizeEvent(QResizeEvent*) override { form_->ResizeBacking(size()); }
    void mousePressEvent(QMouseEvent* e) override { form_->ClientPress(e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { form_->ClientPress(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override { form_->ClientMove(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { form_->ClientRelease(e); }

private:
    Form* form_;
};

namespace {
MouseButton ToButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

ShiftState ToShift(const QMouseEvent* e, bool doubleClick)
{
    ShiftState s;
    const auto mods = e->modifiers();
    s.Shift = mods & Qt::ShiftModifier;
    s.Alt = mods & Qt::AltModifier;
    s.Ctrl = mods & Qt::ControlModifier;
    // On a release Qt no longer counts the button let go among these, so its flag is false there;
    // the button itself is passed to handlers separately.
    const auto buttons = e->buttons();
    s.Left = buttons & Qt::LeftButton;
    s.Right = buttons & Qt::RightButton;
    s.Middle = buttons & Qt::MiddleButton;
    s.Double = doubleClick;
    return s;
}

// Compared with the sum of the horizontal and vertical distance from the press, so 3 across and 2
// down is enough.
constexpr int kDragThreshold = 5;

// Qt's own bound on a widget's extent. No screen shows a place beyond it, and keeping places within it
// leaves the frame arithmetic room, whatever a stored value says.
constexpr qint64 kCoordinateLimit = QWIDGETSIZE_MAX;
// Takes 64 bits so that callers can add frame sizes to extreme values without overflowing before
// the clamp.
int Bounded(qint64 v) { return int(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }

// A menu bar takes room only while it is shown (a form may hide the one it was given).
int MenuBarHeight(const QMenuBar* bar, const QWidget* form)
{
    // isVisibleTo also holds while the form itself is not yet shown, so a form can be sized before
    // its first Show.
    return bar && bar->isVisibleTo(form) ? bar->sizeHint().height() : 0;
}
} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    InstallAccessibleControls();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new FormClient(this);
    layout->addWidget(client_);
    // The border style decides how SetClientSize works, so it is set first. There is no backing
    // picture yet, and SetBorderStyle therefore leaves the size alone.
    SetBorderStyle(BorderStyle::Sizeable);
    SetClientSize(200, 150);
}

// Controls that the form owns are deleted by the QObject base after controls_ is gone. With their
// parent_ cleared here, their destructors no longer call RemoveControl.
Form::~Form()
{
    // Controls owned elsewhere must not reach back into a destroyed form.
    for (GraphicControl* c : controls_) c->parent_ = nullptr;
}

// ---------------------------------------------------------------- geometry

int Form::FrameWidth() const
{
    switch (border_) {
    case BorderStyle::Sizeable: return 4;
    default: return 3;
    }
}

int Form::NonClientHeight() const
{
    const int menu = MenuBarHeight(menuBar_, this);
    return 2 * FrameWidth() + kCaptionHeight + menu;
}

int Form::Width() const { return ClientWidth() + 2 * FrameWidth(); }
int Form::Height() const { return ClientHeight() + NonClientHeight(); }
// The client size is that of the backing picture, not of the widget, so it changes when
// MakeBacking runs. The picture is made as a whole multiple of the ratio, and the division is
// exact.
int Form::ClientWidth() const { return backing_.width() / ratio_; }
int Form::ClientHeight() const { return backing_.height() / ratio_; }

void Form::SetClientSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A sizeable form first drops the fixed limits another style may have left on the client, then
    // sizes the window itself. With the other styles the client is fixed and the layout's
    // constraint fits the window around it.
    if (border_ == BorderStyle::Sizeable) {
        client_->setMinimumSize(1, 1);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        client_->resize(width, height);
        resize(width, height + MenuBarHeight(menuBar_, this));
    } else {
        client_->setFixedSize(width, height);
    }
    // A hidden widget gets its resize event only when shown, so the picture is made now. The later
    // event finds the size unchanged and does nothing.
    ResizeBacking(QSize(width, height));
}

void Form::MoveTo(int left, int top)
{
    // The caller gives the outer corner, while setGeometry wants the corner inside the frame: with
    // a frame width of 3, left 100 puts the contents at 103.
    const QPoint client(Bounded(qint64(left) + FrameWidth()), Bounded(qint64(top) + FrameWidth() + kCaptionHeight));
    setGeometry(QRect(client, geometry().size()));
}

void Form::SetBounds(int left, int top, int width, int height)
{
    // The size comes first because MoveTo keeps whatever size the geometry has when it is called.
    SetClientSize(Bounded(qint64(width) - 2 * FrameWidth()), Bounded(qint64(height) - NonClientHeight()));
    MoveTo(left, top);
}

void Form::MoveOnScreen(qint64 left, qint64 top)
{
    const QRect area = AvailableScreenArea();
    const int titleHeight = FrameWidth() + kCaptionHeight;
    // Leaves part of the title bar within reach at the right edge, or the whole width of a
    // narrower window. right() is the last column inside, hence the + 1. The outer max keeps the
    // upper limit from falling below the lower one on a very small area, as std::clamp requires.
    const qint64 maxLeft = std::max<qint64>(area.left(), qint64(area.right()) + 1 - std::min(Width(), kTitleBarReach));
    const qint64 maxTop = std::max<qint64>(area.top(), qint64(area.bottom()) + 1 - titleHeight);
    left = std::clamp<qint64>(left, area.left(), maxLeft);
    top = std::clamp<qint64>(top, area.top(), maxTop);
    MoveTo(int(left), int(top));
}

void Form::SetBorderStyle(BorderStyle style)
{
    border_ = style;
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    switch (style) {
    case BorderStyle::Sizeable:
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::Single:
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::Dialog:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::DialogNoClose:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint;
        break;
    case BorderStyle::DialogNoIcons: flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint; break;
    }
    // Qt hides a visible window when its flags are changed this way, so a form restyled while open
    // has to be shown again.
    setWindowFlags(flags);
    windowHints_ = flags;
    ApplyWindowHints();
    layout()->setSizeConstraint(style == BorderStyle::Sizeable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    // Applies the current size once more under the new style's rules, since fixed and sizeable
    // forms hold it in different places.
    if (!backing_.isNull()) SetClientSize(ClientWidth(), ClientHeight());
}

// Qt gives every window with a title button a system menu as well; the window system gets the hints
// exactly as the border style sets them.
void Form::ApplyWindowHints()
{
    if (QWindow* window = windowHandle()) window->setFlags(windowHints_);
}

void Form::CenterOnScreen() { MoveTo((ScreenWidth() - Width()) / 2, (ScreenHeight() - Height()) / 2); }

void Form::SetFormFont(const QFont& font, const QColor& color)
{
    setFont(font);
    FontColor = color;
    // The direct canvas keeps its font between uses and would not pick up the form's new one by
    // itself.
    directCanvas_.Font = font;
    directCanvas_.FontColor = color;
}

// ---------------------------------------------------------------- components

QObject* Form::FindComponent(const QString& name) const
{
    // Unnamed children have an empty object name, so an empty search would otherwise return an
    // arbitrary one of them.
    if (name.isEmpty()) return nullptr;
    const auto children = findChildren<QObject*>();
    for (QObject* o : children)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// ---------------------------------------------------------------- menus

QMenuBar* Form::MenuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // The bar stays inside the window on every platform, where its height counts in
        // NonClientHeight.
        menuBar_->setNativeMenuBar(false);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
        if (border_ == BorderStyle::Sizeable) SetClientSize(ClientWidth(), ClientHeight());
    }
    return menuBar_;
}

QMenu* Form::AddMenu(const QString& name, const QString& caption)
{
    QMenu* menu = MenuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + "_action");
    // A QMenu does not show its actions' tool tips by default, and the hints given to AddMenuItem
    // would not appear.
    menu->setToolTipsVisible(true);
    return menu;
}

QAction* Form::AddMenuItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                           const QString& hint)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!hint.isEmpty()) {
        action->setStatusTip(hint);
        action->setToolTip(hint);
    }
    // With the form as context, the connection ends when the form is destroyed, so a handler that
    // uses the form is not called after that.
    if (handler) connect(action, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    return action;
}

void Form::AddSeparator(QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); }

// ---------------------------------------------------------------- showing, modality

void Form::Show()
{
    FormShow();
    // Asking for the id creates the native window, without which ApplyWindowHints has nothing to
    // set; the hints are thus in place before the window appears.
    winId();
    ApplyWindowHints();
    show();
    // Connected once, so that showing the form again does not stack up further connections.
    if (QWindow* window = windowHandle(); window && !followsScreen_) {
        followsScreen_ = true;
        connect(window, &QWindow::screenChanged, this, [this] { FollowScreen(); });
    }
    raise();
    activateWindow();
}

int Form::ShowModal()
{
    // Cleared before Show, because a handler that runs during it may already set a result. In that
    // case the loop is not entered: it would wait for a quit that had already been asked for.
    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    Show();
    if (modalResult_ == 0) {
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec();
        modalLoop_ = nullptr;
    }
    DoClose();
    setWindowModality(Qt::NonModal);
    // Read after DoClose, so a result that FormClose sets is the one returned.
    return modalResult_;
}

void Form::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != 0 && modalLoop_) modalLoop_->quit();
}

void Form::Close()
{
    // A modal form is not hidden here. The result ends the loop, and ShowModal then calls DoClose,
    // so FormClose runs once.
    if (modalLoop_) {
        SetModalResult(CloseResult);
        return;
    }
    DoClose();
    if (IsMainForm) QCoreApplication::quit();
}

void Form::DoClose()
{
    // FormClose may itself ask to close the form; the flag stops that from recursing.
    if (closing_) return;
    closing_ = true;
    FormClose();
    hide();
    closing_ = false;
}

// Deferred to the event loop, so a form may release itself from one of its own handlers.
void Form::Release() { deleteLater(); }

void Form::closeEvent(QCloseEvent* event)
{
    // Qt must not hide the window by itself: a modal form has to end its loop first, and FormClose
    // has to run.
    event->ignore();
    if (isVisible()) Close();
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked) blocked_ = true;
    if (event->type() == QEvent::WindowUnblocked) {
        blocked_ = false;
        // From the loop, once the modal window has gone: the close then meets the busy rule as any does.
        if (std::exchange(closeWhenUnblocked_, false)) QTimer::singleShot(0, this, [this] { close(); });
    }
    return QWidget::event(event);
}

bool Form::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // The request is only noted and still goes on to Qt. event() carries it out when the block
    // ends, and several clicks count as one.
    if (blocked_ && IsCloseRequest(eventType, message)) closeWhenUnblocked_ = true;
    return QWidget::nativeEvent(eventType, message, result);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries the keypad modifier, which must not make it count as a
    // modified key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QPushButton* button = nullptr;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) button = DefaultButton;
    if (plain && event->key() == Qt::Key_Escape) button = CancelButton;
    if (button && button->isEnabled()) return button->click();
    if (plain && event->key() == Qt::Key_F1) return FormHelp();
    QWidget::keyPressEvent(event);
}

void Form::FormHelp()
{
    if (auto* owner = qobject_cast<Form*>(parentWidget())) owner->FormHelp();
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The same event also comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// ---------------------------------------------------------------- painting

QWidget* Form::ClientWidget() const { return client_; }

Canvas& Form::FormCanvas() { return paintCanvas_ ? *paintCanvas_ : directCanvas_; }

void Form::MarkDirty(const QRegion& region)
{
    const QRegion r = region.intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    if (r.isEmpty()) return;
    dirty_ += r;
    client_->update(r);
}

void Form::Invalidate() { MarkDirty(QRect(0, 0, ClientWidth(), ClientHeight())); }

void Form::InvalidateRect(const QRect& r) { MarkDirty(r); }

void Form::Repaint()
{
    Invalidate();
    FlushPaint();
    client_->repaint();
}

void Form::FlushPaint()
{
    // Composes now but leaves showing the result to the next paint event. Direct drawing done
    // afterwards lies on top, where a pending composition would have covered it.
    if (dirty_.isEmpty()) return;
    const QRegion dirty = dirty_;
    dirty_ = QRegion();
    Recompose(dirty);
    client_->update(dirty);
}

void Form::Recompose(const QRegion& region)
{
    // The whole sequence runs once for each rectangle of the region, clipped to it. Two separate
    // changed areas call FormPaint twice, so a paint handler must give the same drawing however
    // often it runs.
    for (const QRect& r : region) {
        Canvas canvas(&backing_, {}, r);
        canvas.Font = font();
        canvas.FontColor = FontColor;
        canvas.BrushColor = Color;
        canvas.FillRect(Rect::FromQRect(r));
        canvas.BrushColor = Qt::white;
        paintCanvas_ = &canvas;
        FormPaint();
        paintCanvas_ = nullptr;
        // A paint handler may change the z-order list; paint from a copy.
        const std::vector<GraphicControl*> controls = controls_;
        for (GraphicControl* c : controls)
            if (c->Visible() && c->BoundsRect().intersects(r)) c->PaintOn(backing_, r);
    }
}

void Form::ResizeBacking(const QSize& size)
{
    // An empty size keeps the old picture, so the client area never shrinks to nothing.
    if (size == QSize(ClientWidth(), ClientHeight()) || size.isEmpty()) return;
    MakeBacking(size, PictureRatio(client_->devicePixelRatioF()));
    if (isVisible()) FormResize();
}

void Form::MakeBacking(const QSize& size, int ratio)
{
    const bool newRatio = !backing_.isNull() && ratio != ratio_;
    ratio_ = ratio;
    backing_ = NewPicture(size.width(), size.height(), ratio);
    // The picture object stays at the same address, but its size and ratio are new and the canvas
    // has to take them up again.
    directCanvas_.Retarget(&backing_, {}, {}, this);
    directCanvas_.Font = font();
    directCanvas_.FontColor = FontColor;
    Invalidate();
    if (newRatio) RatioChanged();
}

void Form::RatioChanged()
{
    // Images owned by a dialog of this form follow that dialog's own window.
    const auto images = findChildren<Image*>();
    for (Image* image : images)
        if (image->OwnerForm() == this) image->FollowRatio(ratio_);
    // The form is composed with the remade images before FormRatioChanged, so what that handler
    // draws directly is not overwritten by the pending repaint.
    FlushPaint();
    FormRatioChanged();
}

void Form::FollowScreen()
{
    // Whole ratios are compared: moving from a screen of 1.25 to one of 1.5 stays at 2 and keeps
    // the picture.
    const int ratio = PictureRatio(client_->devicePixelRatioF());
    if (ratio == ratio_ || backing_.isNull()) return;
    MakeBacking(QSize(ClientWidth(), ClientHeight()), ratio);
    client_->update();
}

void Form::CanvasChanged(const QRect& imageRect) { client_->update(imageRect); }

// ---------------------------------------------------------------- graphic controls

void Form::AddControl(GraphicControl* c)
{
    controls_.push_back(c);
    MarkDirty(c->BoundsRect());
}

void Form::RemoveControl(GraphicControl* c)
{
    std::erase(controls_, c);
    // Later mouse events must not reach a control that has left the form or is being destroyed.
    // The destructor calls this too, while the bounds can still be read.
    if (captured_ == c) captured_ = nullptr;
    if (drag_.source == c) drag_ = {};
    MarkDirty(c->BoundsRect());
}

void Form::RaiseControl(GraphicControl* c, bool toFront)
{
    std::erase(controls_, c);
    if (toFront)
        controls_.push_back(c);
    else
        controls_.insert(controls_.begin(), c);
    MarkDirty(c->BoundsRect());
}

void Form::ControlMoved(GraphicControl* c, const QRect& oldBounds) { MarkDirty(QRegion(oldBounds) + c->BoundsRect()); }

std::vector<GraphicControl*> Form::AccessibleControls()
{
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    std::vector<GraphicControl*> named;
    for (GraphicControl* c : controls_)
        if (c->Visible() && !c->AccessibleName.isEmpty() && c->BoundsRect().intersects(client)) named.push_back(c);
    // Reading order, by top and then left: controls at (left 50, top 10), (5, 10) and (90, 0) come
    // out as (90, 0), (5, 10), (50, 10). Equal places keep their order from back to front.
    std::stable_sort(named.begin(), named.end(), [](const GraphicControl* a, const GraphicControl* b) {
        return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
    });
    return named;
}

GraphicControl* Form::ControlAt(const QPoint& p) const
{
    // The end of the list is the front, so the search runs backwards. A hidden or disabled control
    // lets the mouse through to what lies behind it.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().contains(p)) return *it;
    return nullptr;
}

// ---------------------------------------------------------------- input

void Form::ClientPress(QMouseEvent* e, bool doubleClick)
{
    const QPoint p = e->position().toPoint();
    const MouseButton button = ToButton(e->button());
    const ShiftState shift = ToShift(e, doubleClick);
    // Remembered until the release, so that the moves and the release of a refused press are
    // dropped as well.
    pressRefused_ = !AcceptsInput();
    if (pressRefused_) return;
    GraphicControl* c = ControlAt(p);
    if (!c) {
        if (!doubleClick) FormMouseDown(button, shift, p.x(), p.y());
        return;
    }
    captured_ = c;
    // OnDblClick may delete the control, and OnMouseDown must then not be called on it. A double
    // click on a control calls both handlers, in this order.
    const QPointer<GraphicControl> guard(c);
    if (doubleClick && c->OnDblClick) c->OnDblClick(c);
    if (guard && c->OnMouseDown) c->OnMouseDown(c, button, shift, p.x() - c->Left(), p.y() - c->Top());
    // A drag begun in the handler measured from the cursor's current place; the threshold should
    // count from the press.
    if (drag_.source) drag_.pressPos = p;
}

void Form::ClientMove(QMouseEvent* e)
{
    if (pressRefused_) return;
    const QPoint p = e->position().toPoint();
    if (drag_.source) {
        if (!drag_.started && (p - drag_.pressPos).manhattanLength() >= kDragThreshold) drag_.started = true;
        if (drag_.started) DragMove(p);
        return;
    }
    if (GraphicControl* c = captured_; c && c->OnMouseMove)
        c->OnMouseMove(c, ToShift(e, false), p.x() - c->Left(), p.y() - c->Top());
}

void Form::ClientRelease(QMouseEvent* e)
{
    if (std::exchange(pressRefused_, false)) return;
    const QPoint p = e->position().toPoint();
    if (drag_.source) {
        if (drag_.started) {
            EndDrag(p);
            captured_ = nullptr;
            return;
        }
        // The mouse never moved far enough to start the drag, so the release goes on as an
        // ordinary click.
        drag_ = {};
    }
    // The capture is given up before the handlers run, and the guarded pointer turns null if
    // OnMouseUp deletes the control, in which case OnClick is left out.
    const QPointer<GraphicControl> c = captured_;
    captured_ = nullptr;
    if (!c) {
        if (e->button() == Qt::LeftButton && client_->rect().contains(p)) FormClick();
        return;
    }
    if (c->OnMouseUp) c->OnMouseUp(c, ToButton(e->button()), ToShift(e, false), p.x() - c->Left(), p.y() - c->Top());
    if (c && e->button() == Qt::LeftButton && c->BoundsRect().contains(p) && c->OnClick) c->OnClick(c);
}

// ---------------------------------------------------------------- dragging

void Form::StartDrag(GraphicControl* source, bool immediate)
{
    drag_ = {};
    drag_.source = source;
    drag_.started = immediate;
    drag_.pressPos = client_->mapFromGlobal(QCursor::pos());
    if (immediate) client_->setCursor(Qt::ForbiddenCursor);
}

QObject* Form::DragTargetAt(const QPoint& p) const
{
    if (!client_->rect().contains(p)) return nullptr;
    if (GraphicControl* c = ControlAt(p)) return c;
    return const_cast<Form*>(this);
}

bool Form::AskDragOver(QObject* target, const QPoint& p, DragState state)
{
    bool accept = false;
    if (auto* c = qobject_cast<GraphicControl*>(target)) {
        if (c->OnDragOver) {
            // A handler starts from acceptance and may refuse; a control without one accepts
            // nothing.
            accept = true;
            c->OnDragOver(c, drag_.source, p.x() - c->Left(), p.y() - c->Top(), state, accept);
        }
    } else if (target == this) {
        accept = true;
        FormDragOver(drag_.source, p.x(), p.y(), state, accept);
    }
    return accept;
}

void Form::DragMove(const QPoint& p)
{
    QObject* target = DragTargetAt(p);
    if (target != drag_.target) {
        // The old target hears Leave before the new one hears Enter, and its answer is ignored.
        // The cursor follows the latest answer of the target now under the mouse.
        if (drag_.target) AskDragOver(drag_.target, p, DragState::Leave);
        drag_.target = target;
        drag_.accepted = target && AskDragOver(target, p, DragState::Enter);
    } else if (target) {
        drag_.accepted = AskDragOver(target, p, DragState::Move);
    }
    client_->setCursor(drag_.accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void Form::EndDrag(const QPoint& p)
{
    // Asks once more at the drop point, so the decision does not rest on an earlier move.
    DragMove(p);
    const Drag drag = drag_;
    // Cleared before the handlers, working on from the copy, so that a handler can begin a new
    // drag without having it wiped afterwards.
    drag_ = {};
    client_->unsetCursor();
    // A refused drop, or one while the form takes no input, reaches no target, but the source
    // still hears of the end with a null target and (0, 0). A drop at (50, 60) on a control at
    // (40, 40) is reported to both sides as (10, 20).
    QObject* target = drag.accepted && AcceptsInput() ? drag.target.data() : nullptr;
    QPoint local = p;
    if (auto* c = qobject_cast<GraphicControl*>(target)) {
        local -= c->BoundsRect().topLeft();
        if (c->OnDragDrop) c->OnDragDrop(c, drag.source, local.x(), local.y());
    } else if (target == this) {
        FormDragDrop(drag.source, p.x(), p.y());
    }
    if (drag.source && drag.source->OnEndDrag) {
        if (!target) local = {};
        drag.source->OnEndDrag(drag.source, target, local.x(), local.y());
    }
}
