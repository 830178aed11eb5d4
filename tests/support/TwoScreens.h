#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

// Two offscreen screens side by side, each `width` x `height`, of device pixel ratios 1 and 2. Call
// it from a namespace-scope initialiser, before the test program's main creates the application;
// false when the platform's configuration could not be written. The file is the process's own: the
// cases of one program run as processes side by side, and one must not read another's half-written file.
inline bool UseTwoOffscreenScreens(const QString& configName, int width, int height)
{
    const QString config =
        QDir::temp().filePath(configName + '-' + QString::number(QCoreApplication::applicationPid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [
        {"name": "Plain", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "dpr": 1},
        {"name": "Dense", "x": %1, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "dpr": 2}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    return qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}

inline QScreen* ScreenOfRatio(qreal ratio)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->devicePixelRatio() == ratio) return s;
    return nullptr;
}
