/*
 * Turns embedded resource pictures into images the canvas can draw and gives an image control one
 * picture per useful screen scale. The base picture goes in first, then the finer ones in rising
 * order up to the finest ratio.
 */
#include "Pictures.h"

#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QImage ProgramPicture(const QString& name, QSize size)
{
    const QImage picture(QStringLiteral(":/pictures/%1.png").arg(name));
    if (picture.isNull()) return NewPicture(size.width(), size.height());
    return picture.convertToFormat(QImage::Format_RGB32);
}

namespace {
// The finest picture any screen needs; finer drawings than that are not decoded at all.
int FinestScreenRatio()
{
    qreal finest = 1;
    for (const QScreen* screen : QGuiApplication::screens()) finest = std::max(finest, screen->devicePixelRatio());
    return PictureRatio(finest);
}
} // namespace

void SetProgramPicture(Image* image, const QString& name, QSize size)
{
    image->SetPicture(ProgramPicture(name, size));
    const int finest = FinestScreenRatio();
    for (int ratio = 2; ratio <= finest; ++ratio) {
        QImage finer = QImage(QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(ratio));
        // A drawing that isn't carried loads as a null 0 x 0 image, so this test skips it as well
        // as one of the wrong size.
        if (finer.size() != size * ratio) continue;
        finer = finer.convertToFormat(QImage::Format_RGB32);
        finer.setDevicePixelRatio(ratio);
        image->SetFinerPicture(finer);
    }
}
