#include "Pictures.h"

#include <QDir>
#include <QImageWriter>
#include <cstdio>

// artgen OUTDIR: writes every picture of the program as OUTDIR/<name>.png.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "artgen: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const artgen::Picture& pic : artgen::AllPictures()) {
        const QString path = out.filePath(pic.name + ".png");
        QImageWriter writer(path, "png");
        // Smallest files; the writer adds no time stamp, so the bytes repeat at every run.
        writer.setQuality(0);
        if (!writer.write(pic.image)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
