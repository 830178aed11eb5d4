#pragma once
#include "Canvas.h"
#include "Input.h"

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

class GraphicControl;
class QAction;
class QEventLoop;
class QMenu;
class QMenuBar;
class QPushButton;
class FormClient;

// A top-level window with a client area painted from one backing picture: the form's paint handler,
// then its graphic controls in z-order, recomposed only where something was invalidated. Windowed
// controls (Qt widgets on ClientWidget()) lie above the picture.
//
// Sizes follow the outer-window arithmetic of a classic desktop: Width and Height include a nominal
// frame and caption and the real menu bar height, so code that divides the window size by a pitch
// gets the results it was designed for, whatever frame the window system really draws.
//
// Create forms with Form::Create<T>(...): it constructs the form (its components) and then calls its
// FormCreate, so the most derived handler runs.
class Form : public QWidget, private CanvasSurface {
    Q_OBJECT
public:
    // DialogNoClose: minimise and maximise only, no close control and no system menu; DialogNoIcons: a
    // caption without any border icon.
    enum class BorderStyle { Single, Dialog, Sizeable, DialogNoClose, DialogNoIcons };
    static constexpr int kCaptionHeight = 19;

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    template <class F, class... Args> static F* Create(Args&&... args)
    {
        F* form = new F(std::forward<Args>(args)...);
        form->FormCreate();
        return form;
    }

    // --- geometry
    // The place of the window's outer top-left corner, derived from where its client area lies and
    // the nominal frame and caption, so a stored place comes back exactly wherever the window system
    // draws its real frame.
    int Left() const { return geometry().x() - FrameWidth(); }
    int Top() const { return geometry().y() - FrameWidth() - kCaptionHeight; }
    void MoveTo(int left, int top);
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetLeft(int left) { MoveTo(left, Top()); }
    void SetTop(int top) { MoveTo(Left(), top); }
    void SetWidth(int width) { SetClientSize(width - 2 * FrameWidth(), ClientHeight()); }
    void SetHeight(int height) { SetClientSize(ClientWidth(), height - NonClientHeight()); }
    void SetBounds(int left, int top, int width, int height);
    // Moves the outer corner to (left, top), shifted only as far as needed for the title bar to lie on
    // the screen's free area: its whole height, and its first kTitleBarReach pixels (all of a narrower bar).
    static constexpr int kTitleBarReach = 64;
    void MoveOnScreen(qint64 left, qint64 top);
    void SetClientSize(int width, int height);
    void SetBorderStyle(BorderStyle style);
    void CenterOnScreen();

    // --- properties
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }
    int Tag = 0;
    int HelpContext = 0;
    // The client area's colour, painted under FormPaint: the classic button face unless a form says otherwise.
    QColor Color = QColor(212, 208, 200);
    QColor FontColor = Qt::black;
    void SetFormFont(const QFont& font, const QColor& color);
    void SetIcon(const QIcon& icon) { setWindowIcon(icon); }
    // Return presses DefaultButton and Escape CancelButton, wherever the focus is in the window.
    QPushButton* DefaultButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // --- components: found by name without regard to letter case (controls, menu items, widgets, timers)
    QObject* FindComponent(const QString& name) const;
    template <class T> T* Find(const QString& name) const { return dynamic_cast<T*>(FindComponent(name)); }

    // --- menus
    QMenuBar* MenuBar();
    QMenu* AddMenu(const QString& name, const QString& caption);
    QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                         const QString& hint = {});
    void AddSeparator(QMenu* menu, const QString& name);

    // --- showing, modality
    void Show();
    void Hide() { hide(); }
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    // The result a modal form gets from Close or its close control.
    int CloseResult = 2;
    // Modal: ends the loop with CloseResult. Otherwise runs FormClose and hides; a main form then
    // quits the application.
    void Close();
    bool IsMainForm = false;
    // Destroys the form once its pending events have been handled.
    void Release();

    // --- painting
    QWidget* ClientWidget() const;
    Canvas& FormCanvas();
    void Invalidate();
    void InvalidateRect(const QRect& r);
    void Repaint();

    // --- events for subclasses
    // Called once after construction by Create.
    virtual void FormCreate() {}
    // Called before the form becomes visible.
    virtual void FormShow() {}
    // Called when the form closes by any route, before it hides.
    virtual void FormClose() {}
    // Paints the background of the region being recomposed, through FormCanvas().
    virtual void FormPaint() {}
    virtual void FormResize() {}
    // Called when the window has reached a screen of another device pixel ratio, once its picture and
    // its window pictures (Image::MakeWindowPicture) have been made at the new ratio and the picture
    // painted again (FormPaint, then the controls): the place to draw anew what a window picture holds,
    // or what was drawn straight onto the window, that no later frame redraws.
    virtual void FormRatioChanged() {}
    virtual void FormActivate() {}
    // F1: shows the window's help topic. Base: the topic of the form that owns this one, as a dialog
    // has its owner's.
    virtual void FormHelp();
    // A press on the bare client area, where no enabled graphic control lies.
    virtual void FormMouseDown(MouseButton, ShiftState, int /*x*/, int /*y*/) {}
    virtual void FormClick() {}
    virtual void FormDragOver(QObject* /*source*/, int /*x*/, int /*y*/, DragState, bool& accept) { accept = false; }
    virtual void FormDragDrop(QObject* /*source*/, int /*x*/, int /*y*/) {}
    // Whether the window takes the player's input now. The event path asks before every press and
    // double-click (on a control or the bare area, with the release and click that follow it), every
    // drop (a refused one ends the drag on nothing) and every click of a windowed button.
    virtual bool AcceptsInput() const { return true; }
    // The graphic controls a screen reader sees as the client area's children, in reading order. Base:
    // every visible control of the form that lies on the client area and has an accessible name.
    virtual std::vector<GraphicControl*> AccessibleControls();
    // The object a screen reader takes as focused, if any (the keyboard's focus): a graphic control or a
    // windowed control of the client area. Base: none.
    virtual QObject* AccessibleFocus() const { return nullptr; }

    // Paints every region marked for repainting now (tests and synchronous repaints).
    void FlushPaint();
    // The client area's picture, at the device pixel ratio of the window's screen (a whole number);
    // every canvas on it takes logical coordinates.
    const QImage& BackingPicture() const { return backing_; }
    int PixelRatio() const { return ratio_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A click on the close control while a modal window (a message box) blocks this one is carried
    // out once it is answered, as it is after a pause: the window system's request is not dropped.
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class GraphicControl;
    friend class FormClient;

    int FrameWidth() const;
    void CanvasChanged(const QRect& imageRect) override;
    int NonClientHeight() const;

    // graphic controls
    void AddControl(GraphicControl* c);
    void RemoveControl(GraphicControl* c);
    void RaiseControl(GraphicControl* c, bool toFront);
    GraphicControl* ControlAt(const QPoint& p) const;
    void ControlMoved(GraphicControl* c, const QRect& oldBounds);

    // painting
    void MarkDirty(const QRegion& region);
    void Recompose(const QRegion& region);
    void ResizeBacking(const QSize& size);
    void MakeBacking(const QSize& size, int ratio);
    // Remakes the picture when the window's screen has another device pixel ratio.
    void FollowScreen();
    // Brings the window pictures of the images this form owns to its ratio, paints, then tells the form.
    void RatioChanged();
    void DoClose();
    void ApplyWindowHints();

    // input from the client widget
    void ClientPress(QMouseEvent* e, bool doubleClick);
    void ClientMove(QMouseEvent* e);
    void ClientRelease(QMouseEvent* e);

    // dragging
    void StartDrag(GraphicControl* source, bool immediate);
    void DragMove(const QPoint& p);
    void EndDrag(const QPoint& p);
    QObject* DragTargetAt(const QPoint& p) const;
    bool AskDragOver(QObject* target, const QPoint& p, DragState state);

    FormClient* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    BorderStyle border_ = BorderStyle::Sizeable;
    Qt::WindowFlags windowHints_; // as the window system gets them
    QImage backing_;
    int ratio_ = 1;
    bool followsScreen_ = false;
    QRegion dirty_;
    Canvas* paintCanvas_ = nullptr;
    Canvas directCanvas_;
    std::vector<GraphicControl*> controls_; // z-order, last on top
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = 0;
    bool closing_ = false;
    bool blocked_ = false;            // a modal window is above
    bool closeWhenUnblocked_ = false; // the close control was clicked meanwhile

    QPointer<GraphicControl> captured_;
    bool pressRefused_ = false; // the press went unheard: so do its moves and release
    struct Drag {
        QPointer<GraphicControl> source;
        bool started = false;
        QPoint pressPos;
        QPointer<QObject> target;
        bool accepted = false;
    } drag_;
};
