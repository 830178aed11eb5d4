#include "Pictures.h"

#include "platform/Canvas.h"

QImage ProgramPicture(const QString& name, QSize size)
{
    const QImage picture(QStringLiteral(":/pictures/%1.png").arg(name));
    if (picture.isNull()) return NewPicture(size.width(), size.height());
    return picture.convertToFormat(QImage::Format_RGB32);
}
