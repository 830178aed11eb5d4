/*
 * Reports the primary screen's size and usable area, unless a fixed size is set, which then
 * replaces both.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QSize& Fixed()
{
    static QSize size;
    return size;
}

QSize Size()
{
    // A size counts as empty when either side is zero or less, so 800 x 0 fixes nothing.
    if (!Fixed().isEmpty()) return Fixed();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}
} // namespace

int ScreenWidth() { return Size().width(); }
int ScreenHeight() { return Size().height(); }
QRect AvailableScreenArea()
{
    if (!Fixed().isEmpty()) return QRect(QPoint(0, 0), Fixed());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), Size());
}

void SetScreenSizeForTesting(QSize size) { Fixed() = size; }
