#pragma once
#include <QFile>

// A field of the process's own /proc/self/status in kB ("VmRSS:", "RssAnon:" ...); -1 when it cannot
// be read.
inline long ProcessStatusKb(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}
