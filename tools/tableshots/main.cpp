#include "TableShots.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

// tableshots OUTDIR [RATIO]: saves the launcher and each game's dealt table, at 1x on the offscreen
// platform, as OUTDIR/<name>.png; tests/tables compares the program's drawing against the committed
// ones. With RATIO 2 or 3 the windows are scaled by it and the pictures hold their device pixels, to
// compare the finer drawing of two builds.
int main(int argc, char** argv)
{
    const QByteArray ratio = argc == 3 ? QByteArray(argv[2]) : QByteArray("1");
    if (argc < 2 || argc > 3 || (ratio != "1" && ratio != "2" && ratio != "3")) {
        std::fprintf(stderr, "usage: tableshots OUTDIR [1|2|3]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PIKOTTO_AUDIO", "null");
    if (ratio == "1")
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", ratio);
    QApplication app(argc, argv);
    const QTemporaryDir store;
    SettingsKey::SetStoreFile(store.filePath("Pikotto.conf"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "tableshots: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const TableShot& shot : DealtTables(kTableShotSeed)) {
        const QString path = out.filePath(shot.name + ".png");
        if (!shot.picture.save(path, "png")) {
            std::fprintf(stderr, "tableshots: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
