#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool WritePng(const QString& path, const QImage& image)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        std::fprintf(stderr, "artgen: cannot create the folder of %s\n", qPrintable(path));
        return false;
    }
    QImageWriter writer(path, "png");
    // Smallest files; the writer adds no time stamp, so the bytes repeat at every run.
    writer.setQuality(0);
    if (!writer.write(image)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// OUTDIR/<n>x<n>/apps/pikotto.png for every size n, the layout of an icon theme.
int WriteProgramIcons(const QDir& out, char** sizes, int count)
{
    for (int i = 0; i < count; ++i) {
        const int size = std::atoi(sizes[i]);
        if (size < 16 || size > 512) {
            std::fprintf(stderr, "artgen: icon size %s is not in 16 .. 512\n", sizes[i]);
            return 2;
        }
        const QString path = out.filePath(QStringLiteral("%1x%1/apps/pikotto.png").arg(size));
        if (!WritePng(path, artgen::ProgramIcon(size))) return 1;
    }
    return 0;
}

} // namespace

// artgen OUTDIR: writes every picture of the program as OUTDIR/<name>.png.
// artgen --program-icons OUTDIR SIZE...: writes the desktop icon at each size into an icon theme folder.
int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--program-icons") == 0)
        return WriteProgramIcons(QDir(QString::fromLocal8Bit(argv[2])), argv + 3, argc - 3);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR\n       artgen --program-icons OUTDIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const artgen::Picture& pic : artgen::AllPictures())
        if (!WritePng(out.filePath(pic.name + ".png"), pic.image)) return 1;
    return 0;
}
