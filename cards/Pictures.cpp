#include "Pictures.h"

#include "platform/Canvas.h"
#include "platform/Controls.h"

QImage ProgramPicture(const QString& name, QSize size)
{
    const QImage picture(QStringLiteral(":/pictures/%1.png").arg(name));
    if (picture.isNull()) return NewPicture(size.width(), size.height());
    return picture.convertToFormat(QImage::Format_RGB32);
}

void SetProgramPicture(Image* image, const QString& name, QSize size)
{
    image->SetPicture(ProgramPicture(name, size));
    for (int ratio = 2; ratio <= 3; ++ratio) {
        QImage finer = QImage(QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(ratio));
        if (finer.size() != size * ratio) continue;
        finer = finer.convertToFormat(QImage::Format_RGB32);
        finer.setDevicePixelRatio(ratio);
        image->SetFinerPicture(finer);
    }
}
