/*
 * Exercises a window class together with the controls painted on it: lookup by name, outer and
 * client sizes, placing on the screen, the modal loop, painting, mouse input, dragging and title
 * buttons. Cases build their own forms and drive them through public calls, queued timers or
 * simulated mouse events on the client widget, then read back counters, geometry or pixels. Pixels
 * come from the form's backing picture, which is current only after FlushPaint. The screen size
 * override is shared by the whole process, so the case that sets it also takes it back.
 */
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Screen.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Counts runs of the show and close hooks, and fills its whole client area with one colour, so a
// pixel that no control covers reads as the background.
class RecordingForm : public Form {
public:
    int closes = 0;
    int shows = 0;
    QColor background = Qt::darkGreen;
    void FormShow() override { ++shows; }
    void FormClose() override { ++closes; }
    void FormPaint() override
    {
        Canvas& c = FormCanvas();
        c.BrushColor = background;
        c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    }
};

// The bounds are in the form's client coordinates, but the paint handler fills from (0, 0),
// because a control's canvas starts at its own top-left corner. The colour is captured by value
// since the handler runs after this function has returned. The form is passed as owner, and
// callers do not delete the box.
PaintBox* FilledBox(Form* form, const QString& name, QRect r, QColor color)
{
    auto* box = new PaintBox(form);
    box->SetName(name);
    box->SetBounds(r.x(), r.y(), r.width(), r.height());
    box->SetParent(form);
    box->OnPaint = [color](GraphicControl* c) {
        Canvas& canvas = c->ControlCanvas();
        canvas.BrushColor = color;
        canvas.FillRect({0, 0, c->Width(), c->Height()});
    };
    return box;
}
} // namespace

TEST(FormLookup, NamesIgnoreLetterCaseAndMissOutOfRange)
{
    Form form;
    // The boxes get an owner but no parent, which is enough for lookup by name.
    for (int i = 0; i < 52; ++i) (new PaintBox(&form))->SetName("Card_" + QString::number(i));
    EXPECT_EQ(form.FindComponent("card_7"), form.FindComponent("Card_7"));
    ASSERT_NE(form.FindComponent("CARD_7"), nullptr);
    EXPECT_EQ(form.Find<PaintBox>("Card_7")->Name(), "Card_7");
    // Names run from Card_0 to Card_51, so -1 and 52 are the nearest misses on either side; a miss
    // gives null.
    EXPECT_EQ(form.FindComponent("Card_-1"), nullptr);
    EXPECT_EQ(form.FindComponent("Card_52"), nullptr);
}

TEST(FormGeometry, OuterSizeAddsTheNominalFrameCaptionAndMenu)
{
    Form form;
    form.SetBorderStyle(Form::BorderStyle::Sizeable);
    form.AddMenu("mGame", "ｹﾞｰﾑ(&G)");
    form.SetBounds(0, 0, 630, 470);
    EXPECT_EQ(form.Width(), 630);
    EXPECT_EQ(form.Height(), 470);
    // The sizeable frame takes 630 - 622 = 8 of the width, both sides together.
    EXPECT_EQ(form.ClientWidth(), 622);
    EXPECT_EQ(form.Width() / 14, 45);
    EXPECT_EQ(form.Height() / 5, 94);
    form.SetBorderStyle(Form::BorderStyle::Single);
    form.SetClientSize(393, 312);
    // Here the outer size follows from the client size, and the single frame adds 6 instead of 8.
    EXPECT_EQ(form.Width(), 393 + 6);
}

TEST(FormGeometry, PlacesAtTheIntegerLimitsStayWithinReach)
{
    Form form;
    form.AddMenu("mGame", "ｹﾞｰﾑ(&G)");
    for (int v : {INT32_MAX, INT32_MIN}) {
        form.SetBounds(v, v, INT32_MIN, INT32_MIN); // no overflow in the frame arithmetic
        // Only the sign is checked, so the form is free to limit the position itself.
        EXPECT_EQ(form.Left() > 0, v > 0);
        // Subtracting the frame from INT32_MIN would overflow; a client area that cannot fit is
        // held at 1 x 1.
        EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), QSize(1, 1));
        form.MoveTo(v, v);
        EXPECT_EQ(form.Top() > 0, v > 0);
    }
}

TEST(FormGeometry, MoveOnScreenBringsTheTitleBarWithinReach)
{
    SetScreenSizeForTesting({1024, 768});
    Form form;
    form.SetBorderStyle(Form::BorderStyle::Single);
    form.SetClientSize(300, 200); // 306 wide; the title bar is 3 + 19 high
    struct Row {
        // These are 64-bit so that a row can ask for a place no int holds, such as four times
        // INT32_MAX.
        qint64 left, top;
        QPoint expected;
    } rows[] = {
        {100, 100, {100, 100}},
        {900, 700, {900, 700}}, // overhanging, its title bar still within reach
        {1000, 760, {1024 - 64, 768 - 22}},
        {1024, 768, {1024 - 64, 768 - 22}}, // wholly beyond the right and bottom edges
        {-500, -1, {0, 0}},
        {INT32_MAX, INT32_MIN, {1024 - 64, 0}},
        {qint64(INT32_MAX) * 4, -qint64(INT32_MAX) * 4, {1024 - 64, 0}},
    };
    for (const Row& row : rows) {
        // The left edge is held within 0 to 960 and the top within 0 to 746, which keeps 64 of the
        // bar's width and all 22 of its height on the screen. At 900 the form runs on to 1206 and
        // is still left alone, while -500 becomes 0 because nothing may hang over the left edge.
        form.MoveOnScreen(row.left, row.top);
        EXPECT_EQ(QPoint(form.Left(), form.Top()), row.expected) << row.left << "," << row.top;
    }
    form.SetClientSize(40, 30); // a bar narrower than the reach stays whole on the screen
    form.MoveOnScreen(5000, 0);
    // The form is 40 + 6 = 46 wide, less than 64, so its limit is 1024 - 46 = 978 rather than 960.
    EXPECT_EQ(form.Left(), 1024 - form.Width());
    // The override would outlive this form and reach later cases.
    SetScreenSizeForTesting({});
}

TEST(FormModal, ResultEndsTheLoopAndCloseRunsOnce)
{
    for (int wanted : {1, 2}) {
        auto* form = Form::Create<RecordingForm>();
        // ShowModal blocks, so the result has to be set from inside its loop; the timer is queued
        // beforehand and fires once that loop handles events.
        QTimer::singleShot(0, form, [form, wanted] { form->SetModalResult(wanted); });
        EXPECT_EQ(form->ShowModal(), wanted);
        EXPECT_EQ(form->shows, 1);
        EXPECT_EQ(form->closes, 1);
        EXPECT_FALSE(form->isVisible());
        // ShowModal hides the form without destroying it, so the counters can be read above and
        // the form is deleted here.
        delete form;
    }
}

TEST(FormModal, CloseControlGivesTheCloseResult)
{
    RecordingForm form;
    QTimer::singleShot(0, &form, [&form] { form.close(); }); // the window system's close request
    // Closing the window ends the loop with 2, though nobody called SetModalResult.
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.closes, 1);
}

TEST(FormPaint, ControlsPaintInZOrderAndOnlyWhereInvalidated)
{
    RecordingForm form;
    form.SetClientSize(100, 100);
    PaintBox* under = FilledBox(&form, "under", {10, 10, 40, 40}, Qt::red);
    FilledBox(&form, "over", {30, 30, 40, 40}, Qt::blue);
    form.FlushPaint();
    // Held by reference, so the checks after later flushes see the new pixels without fetching the
    // picture again.
    const QImage& p = form.BackingPicture();
    EXPECT_EQ(p.pixel(15, 15), QColor(Qt::red).rgb());
    // The boxes share the pixels 30 to 49 both ways, so (35, 35) shows which one lies on top: at
    // first the one added last.
    EXPECT_EQ(p.pixel(35, 35), QColor(Qt::blue).rgb());
    EXPECT_EQ(p.pixel(90, 90), QColor(Qt::darkGreen).rgb());

    under->BringToFront();
    form.FlushPaint();
    EXPECT_EQ(p.pixel(35, 35), QColor(Qt::red).rgb());

    // Drawing outside a paint handler stays until that area is recomposed.
    Canvas& direct = form.FormCanvas();
    direct.BrushColor = Qt::yellow;
    direct.FillRect({80, 80, 90, 90});
    // Nothing was invalidated since the last flush, so the background is not painted over the
    // yellow square.
    form.FlushPaint();
    EXPECT_EQ(p.pixel(85, 85), QColor(Qt::yellow).rgb());
    // QRect takes a width and height, so this is the same square as the edges (80, 80, 90, 90)
    // filled above.
    form.InvalidateRect(QRect(80, 80, 10, 10));
    form.FlushPaint();
    EXPECT_EQ(p.pixel(85, 85), QColor(Qt::darkGreen).rgb());
}

TEST(FormInput, MouseUpGoesToThePressedControlWhereverReleased)
{
    Form form;
    form.SetClientSize(200, 100);
    PaintBox* icon = FilledBox(&form, "icon", {10, 10, 32, 32}, Qt::red);
    int downs = 0, ups = 0, clicks = 0;
    // Handlers get positions relative to the control: the press at (15, 16) on a box at (10, 10)
    // arrives as (5, 6).
    icon->OnMouseDown = [&](GraphicControl*, MouseButton b, ShiftState, int x, int y) {
        ++downs;
        EXPECT_EQ(b, MouseButton::Right);
        EXPECT_EQ(QPoint(x, y), QPoint(5, 6));
    };
    icon->OnMouseUp = [&](GraphicControl*, MouseButton, ShiftState, int, int) { ++ups; };
    icon->OnClick = [&](GraphicControl*) { ++clicks; };
    form.show();
    QWidget* client = form.ClientWidget();
    QTest::mousePress(client, Qt::RightButton, {}, QPoint(15, 16));
    // The release lies far outside the icon, yet the icon must hear of it, because it took the
    // press.
    QTest::mouseRelease(client, Qt::RightButton, {}, QPoint(150, 80));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST(FormInput, DragOverDropAndEndDrag)
{
    Form form;
    form.SetClientSize(300, 100);
    PaintBox* source = FilledBox(&form, "source", {10, 10, 40, 40}, Qt::red);
    PaintBox* target = FilledBox(&form, "target", {200, 10, 40, 40}, Qt::blue);
    source->OnMouseDown = [](GraphicControl* c, MouseButton, ShiftState, int, int) { c->BeginDrag(false); };
    std::vector<DragState> states;
    QObject* dropped = nullptr;
    // A marker that is never dereferenced: being neither the target nor null, it shows whether
    // OnEndDrag has run.
    QObject* ended = reinterpret_cast<QObject*>(1);
    target->OnDragOver = [&](GraphicControl*, QObject* src, int, int, DragState s, bool& accept) {
        states.push_back(s);
        // The answer goes back through the reference parameter; the target takes only this source.
        accept = src == source;
    };
    target->OnDragDrop = [&](GraphicControl*, QObject* src, int x, int y) {
        dropped = src;
        EXPECT_EQ(QPoint(x, y), QPoint(5, 5));
    };
    source->OnEndDrag = [&](GraphicControl*, QObject* t, int, int) { ended = t; };
    form.show();
    QWidget* client = form.ClientWidget();
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(20, 20));
    // This point lies between the boxes, so the drag crosses bare form before it enters the target
    // at (205, 15).
    QTest::mouseMove(client, QPoint(100, 20));
    QTest::mouseMove(client, QPoint(205, 15));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(205, 15));
    EXPECT_EQ(dropped, source);
    EXPECT_EQ(ended, target);
    // The number of drag-over calls is left open; only the first must be Enter.
    ASSERT_GE(states.size(), 1u);
    EXPECT_EQ(states.front(), DragState::Enter);

    // A drop nowhere: the end of the drag names no target.
    dropped = nullptr;
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(client, QPoint(120, 80));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(ended, nullptr);
}

// The window system gets exactly the title buttons a border style names: no system menu slips in
// beside minimise and maximise, and a dialog without icons has none at all.
TEST(FormBorder, TheWindowSystemGetsExactlyTheStylesTitleButtons)
{
    using F = Qt::WindowType;
    struct Case {
        Form::BorderStyle style;
        bool menu, minimise, maximise, close;
    } cases[] = {
        {Form::BorderStyle::Sizeable, true, true, true, true},
        {Form::BorderStyle::Dialog, true, false, false, true},
        {Form::BorderStyle::DialogNoClose, false, true, true, false},
        {Form::BorderStyle::DialogNoIcons, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        Form form;
        form.SetBorderStyle(c.style);
        form.Show();
        // The flags are read from the native window, which exists once the form is shown, because
        // that is what the window system is given.
        const Qt::WindowFlags flags = form.windowHandle()->flags();
        EXPECT_TRUE(flags.testFlag(F::WindowTitleHint));
        EXPECT_EQ(flags.testFlag(F::WindowSystemMenuHint), c.menu);
        EXPECT_EQ(flags.testFlag(F::WindowMinimizeButtonHint), c.minimise);
        EXPECT_EQ(flags.testFlag(F::WindowMaximizeButtonHint), c.maximise);
        EXPECT_EQ(flags.testFlag(F::WindowCloseButtonHint), c.close);
    }
}
