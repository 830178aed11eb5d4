#include "XSession.h"

XServer::~XServer()
{
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(5000);
}

bool XServer::Start()
{
    // The server writes the display number it took to the given descriptor once it accepts clients.
    process_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    QByteArray out;
    while (!out.contains('\n') && process_.waitForReadyRead(10000)) out += process_.readAllStandardOutput();
    if (!out.contains('\n')) return false;
    display_ = ":" + QString::fromLatin1(out).trimmed();
    return true;
}
