#include "platform/Controls.h"
#include "platform/Form.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Two offscreen screens side by side, of device pixel ratios 1 and 2, set before the test program's
// main creates the application.
const bool kTwoScreens = [] {
    const QString config = QDir::temp().filePath("pikotto-two-screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "Plain", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "Dense", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 2}]})");
    return qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}();

QScreen* ScreenOfRatio(qreal ratio)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->devicePixelRatio() == ratio) return s;
    return nullptr;
}

class Filled : public Form {
public:
    void FormPaint() override
    {
        Canvas& c = FormCanvas();
        c.BrushColor = QColor(10, 120, 60);
        c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    }
};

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
