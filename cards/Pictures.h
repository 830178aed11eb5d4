#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// The embedded picture ":/pictures/<name>.png" in the canvas format; a white one of `size` when the
// program was built without it, so every window still opens.
QImage ProgramPicture(const QString& name, QSize size);
