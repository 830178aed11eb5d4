#include "tests/support/TwoScreens.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <vector>
#include <gtest/gtest.h>

namespace {

const bool kTwoScreens =
    UseTwoOffscreenScreens("pikotto-two-screens.json", 800, 600); // before main makes the application

class Filled : public Form {
public:
    void FormPaint() override
    {
        Canvas& c = FormCanvas();
        c.BrushColor = QColor(10, 120, 60);
        c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    }
};

// Counts how often it is told of a new ratio, and at which ratio its window picture then was.
class Told : public Filled {
public:
    Image* picture = nullptr;
    std::vector<int> told;
    void FormRatioChanged() override { told.push_back(PictureRatio(picture->Picture().devicePixelRatio())); }
};

// Moves the form's outer corner onto `screen` and lets it settle there.
void MoveOnto(Form* form, const QScreen* screen)
{
    form->MoveTo(screen->geometry().x() + 20, 20);
    QCoreApplication::processEvents();
    form->FlushPaint();
}

// The device pixels of a picture, without its ratio, for comparing pixel for pixel.
QImage DevicePixels(const QImage& picture, const QRect& devices)
{
    QImage out = picture.copy(devices);
    out.setDevicePixelRatio(1);
    return out;
}

} // namespace

// A window moved to a screen of another ratio remakes its picture at that ratio and paints it again;
// its logical size, and what its controls cover, stay as they were. Moved back, it returns to 1x.
TEST(ScreenRatio, TheBackingPictureFollowsTheWindowToAnotherScreen)
{
    ASSERT_TRUE(kTwoScreens);
    QScreen* plain = ScreenOfRatio(1);
    QScreen* dense = ScreenOfRatio(2);
    ASSERT_TRUE(plain && dense);
    auto* form = Form::Create<Filled>();
    form->SetClientSize(120, 90);
    auto* box = new PaintBox(form);
    box->SetBounds(10, 20, 30, 40);
    box->SetParent(form);
    box->OnPaint = [](GraphicControl* c) {
        c->ControlCanvas().BrushColor = Qt::red;
        c->ControlCanvas().FillRect({0, 0, c->Width(), c->Height()});
    };
    form->Show();
    form->MoveTo(plain->geometry().x() + 20, 20);
    QCoreApplication::processEvents();
    form->FlushPaint();
    ASSERT_EQ(form->PixelRatio(), 1);

    struct Step {
        QScreen* screen;
        int ratio;
    } const steps[] = {{dense, 2}, {plain, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ratio);
        form->MoveTo(step.screen->geometry().x() + 20, 20);
        QCoreApplication::processEvents();
        form->FlushPaint();
        const QImage& p = form->BackingPicture();
        EXPECT_EQ(form->PixelRatio(), step.ratio);
        EXPECT_EQ(p.size(), QSize(120, 90) * step.ratio);
        EXPECT_EQ(p.devicePixelRatio(), step.ratio);
        EXPECT_EQ(form->ClientWidth(), 120);
        EXPECT_EQ(form->ClientHeight(), 90);
        const int r = step.ratio;
        EXPECT_EQ(p.pixel(10 * r, 20 * r), qRgb(255, 0, 0)) << "the control's first pixel";
        EXPECT_EQ(p.pixel(40 * r - 1, 60 * r - 1), qRgb(255, 0, 0)) << "its last";
        EXPECT_EQ(p.pixel(40 * r, 60 * r), qRgb(10, 120, 60)) << "the form beside it";
    }
    delete form;
}

// The pictures a window draws into while it runs follow it from screen to screen with its backing
// picture: made again at the new ratio with every logical pixel as it was and the canvas's state kept,
// painted on the window device pixel for device pixel, and the form told once per change, after they
// have followed. A fixed picture (a 1x grain tile) stays as it is, and so does a window picture owned
// by a dialog of the window, which follows the dialog's own window.
TEST(ScreenRatio, WindowPicturesFollowTheWindowAndTheFormIsTold)
{
    ASSERT_TRUE(kTwoScreens);
    QScreen* plain = ScreenOfRatio(1);
    QScreen* dense = ScreenOfRatio(2);
    ASSERT_TRUE(plain && dense);
    auto* form = Form::Create<Told>();
    form->SetClientSize(120, 90);

    auto* hidden = new Image(form); // a buffer never put on the window
    form->picture = hidden;
    hidden->MakeWindowPicture(20, 10);
    hidden->PictureCanvas().SetPixel(3, 4, Qt::red);
    hidden->PictureCanvas().BrushColor = Qt::green;
    hidden->PictureCanvas().Mode = CopyMode::Or;

    auto* shown = new Image(form); // on the window, as a finale picture is
    shown->SetBounds(50, 30, 40, 16);
    shown->SetParent(form);
    shown->MakeWindowPicture(40, 16);

    auto* tile = new Image(form);
    tile->SetPicture(NewPicture(8, 8));

    auto* dialog = Form::Create<Form>(form);
    auto* dialogs = new Image(dialog);
    dialogs->MakeWindowPicture(10, 10);

    form->Show();
    MoveOnto(form, plain);
    ASSERT_EQ(form->PixelRatio(), 1);
    ASSERT_EQ(hidden->Picture().devicePixelRatio(), 1);
    MoveOnto(form, plain); // within the same ratio nothing is made again
    EXPECT_TRUE(form->told.empty());

    struct Step {
        QScreen* screen;
        int ratio;
    } const steps[] = {{dense, 2}, {plain, 1}};
    std::vector<int> told;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ratio);
        const int r = step.ratio;
        MoveOnto(form, step.screen);
        told.push_back(r);
        EXPECT_EQ(form->told, told);

        const QImage& h = hidden->Picture();
        EXPECT_EQ(h.size(), QSize(20, 10) * r);
        EXPECT_EQ(h.devicePixelRatio(), r);
        for (QPoint d : {QPoint(3 * r, 4 * r), QPoint(4 * r - 1, 5 * r - 1)})
            EXPECT_EQ(h.pixel(d), qRgb(255, 0, 0)) << "the red logical pixel at device " << d.x() << "," << d.y();
        EXPECT_EQ(h.pixel(4 * r, 4 * r), qRgb(255, 255, 255)) << "its neighbour";
        Canvas& canvas = hidden->PictureCanvas();
        EXPECT_EQ(canvas.Ratio(), r);
        EXPECT_EQ(canvas.BrushColor, QColor(Qt::green));
        EXPECT_EQ(canvas.Mode, CopyMode::Or);

        // Text drawn after the move is on the window exactly as on the picture.
        Canvas& on = shown->PictureCanvas();
        on.BrushColor = Qt::white;
        on.FillRect({0, 0, 40, 16});
        on.TextOut(2, 1, "Ag");
        form->FlushPaint();
        const QImage& p = shown->Picture();
        EXPECT_EQ(p.devicePixelRatio(), r);
        EXPECT_EQ(DevicePixels(form->BackingPicture(), QRect(QPoint(50, 30) * r, QSize(40, 16) * r)),
                  DevicePixels(p, p.rect()));

        EXPECT_EQ(tile->Picture().size(), QSize(8, 8));
        EXPECT_EQ(tile->Picture().devicePixelRatio(), 1);
        EXPECT_EQ(dialogs->Picture().devicePixelRatio(), dialog->PixelRatio());
        EXPECT_EQ(dialogs->Picture().devicePixelRatio(), 1);
    }
    delete form;
}
