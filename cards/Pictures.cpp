#include "Pictures.h"

#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace {
constexpr int kFinestProgramRatio = 3; // the finest drawing the program carries of any picture

// ":/pictures/<name>@<ratio>x.png" in the canvas format at its device pixel ratio; null when the
// program does not carry that drawing at `size`.
QImage FinerPicture(const QString& name, QSize size, int ratio)
{
    QImage finer(QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(ratio));
    if (finer.size() != size * ratio) return {};
    finer = finer.convertToFormat(QImage::Format_RGB32);
    finer.setDevicePixelRatio(ratio);
    return finer;
}

// The finest picture any screen needs; finer drawings than that are not decoded at all.
int FinestScreenRatio()
{
    qreal finest = 1;
    for (const QScreen* screen : QGuiApplication::screens()) finest = std::max(finest, screen->devicePixelRatio());
    return PictureRatio(finest);
}
} // namespace

QImage ProgramPicture(const QString& name, QSize size, int ratio)
{
    if (ratio > 1)
        if (QImage finer = FinerPicture(name, size, ratio); !finer.isNull()) return finer;
    const QImage picture(QStringLiteral(":/pictures/%1.png").arg(name));
    if (picture.isNull()) return NewPicture(size.width(), size.height());
    return picture.convertToFormat(QImage::Format_RGB32);
}

QIcon ProgramIcon(const QString& name, QSize size)
{
    QIcon icon(QPixmap::fromImage(ProgramPicture(name, size)));
    // Each finer drawing as a plain icon of its pixel size: an icon still answers a logical size at a
    // ratio with it, and a request by pixel size alone (the X11 window system's icon list) no longer
    // passes it over for the 1x picture.
    for (int ratio = 2; ratio <= kFinestProgramRatio; ++ratio)
        if (QImage finer = FinerPicture(name, size, ratio); !finer.isNull()) {
            finer.setDevicePixelRatio(1);
            icon.addPixmap(QPixmap::fromImage(finer));
        }
    return icon;
}

void SetProgramPicture(Image* image, const QString& name, QSize size)
{
    image->SetPicture(ProgramPicture(name, size));
    const int finest = FinestScreenRatio();
    for (int ratio = 2; ratio <= finest; ++ratio)
        if (QImage finer = FinerPicture(name, size, ratio); !finer.isNull()) image->SetFinerPicture(finer);
}
