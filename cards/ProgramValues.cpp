#include "ProgramValues.h"

#include <QCoreApplication>
#include <QDir>

QString AppDir;
bool DebugMode = false;

QString ProgramDirectoryFor(const QString& executableDir)
{
    const QDir beside(executableDir);
    // The help folder stands for all of the data: the build puts it beside the program with the rest.
    const QDir data =
        beside.exists(QStringLiteral("Pikotto.help")) ? beside : QDir(beside.filePath(PIKOTTO_DATA_FROM_BINDIR));
    return QDir::cleanPath(data.absolutePath()) + '/';
}

QString ProgramDirectory() { return ProgramDirectoryFor(QCoreApplication::applicationDirPath()); }
