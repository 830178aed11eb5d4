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
    if (!Fixed().isEmpty()) return Fixed();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}
} // namespace

QRect ScreenAvailableArea()
{
    if (!Fixed().isEmpty()) return QRect(QPoint(), Fixed());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(), Size());
}

int ScreenWidth() { return Size().width(); }
int ScreenHeight() { return Size().height(); }
void SetScreenSizeForTesting(QSize size) { Fixed() = size; }
