/*
 * Holds the shared utility object's pausing, tiling and small helpers. Both waits build a local
 * event loop, connect what will quit it and hand it to RunPause, which keeps Waiting true while it
 * runs.
 */
#include "SubUnit.h"

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/TimeScale.h"
#include "platform/Timer.h"

#include <QEventLoop>
#include <QTimer>

TSubUnit* SubUnit = nullptr;

void TSubUnit::Wait(double seconds)
{
    // A precise single-shot timer ends the loop: it sleeps until the deadline. Quitting the
    // application ends it early.
    QEventLoop loop;
    QTimer::singleShot(ScaledMs(seconds * 1000.0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    RunPause(loop);
}

void TSubUnit::WaitWhile(Timer& timer)
{
    // A stopped timer would send no further Stopped signal to end the loop, so this check must
    // come before it.
    if (!timer.Enabled()) return;
    QEventLoop loop;
    QObject::connect(&timer, &Timer::Stopped, &loop, &QEventLoop::quit);
    // A timer destroyed while running also has to end the pause.
    QObject::connect(&timer, &QObject::destroyed, &loop, &QEventLoop::quit);
    RunPause(loop);
}

void TSubUnit::RunPause(QEventLoop& loop)
{
    Waiting = true;
    loop.exec();
    Waiting = false;
}

namespace {
void Tile(Canvas& canvas, int width, int height, const QImage& picture)
{
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return;
    // The extra column and row cover the remainder: a width of 100 with 32-pixel tiles gives 4
    // columns, 128 pixels. An exact multiple draws one tile past the edge.
    const int cols = width / w + 1, rows = height / h + 1;
    for (int k = 0; k < cols * rows; ++k) canvas.Draw((k % cols) * w, (k / cols) * h, picture);
}
} // namespace

void TSubUnit::TileImage(Form* target, const QImage& picture)
{
    Tile(target->FormCanvas(), target->ClientWidth(), target->ClientHeight(), picture);
}

void TSubUnit::TileImage(Image* target, const QImage& picture)
{
    Tile(target->PictureCanvas(), target->Width(), target->Height(), picture);
}

int TSubUnit::SumRange(std::span<const int> values, int first, int last)
{
    // Both ends are included, and the caller keeps them inside values.
    int sum = 0;
    for (int i = first; i <= last; ++i) sum += values[std::size_t(i)];
    return sum;
}

int TSubUnit::GetColorPart(const QColor& color, int part)
{
    // Converted first, so a colour held in another model, such as HSV, still yields its RGB parts.
    const QColor rgb = color.toRgb();
    switch (part) {
    case 0: return rgb.red();
    case 1: return rgb.green();
    case 2: return rgb.blue();
    default: return 0;
    }
}

void TSubUnit::MoveControl(GraphicControl* control, int x, int y)
{
    control->SetBounds(x, y, control->Width(), control->Height());
}
