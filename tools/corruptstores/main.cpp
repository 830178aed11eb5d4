// Runs the program over many broken settings stores; prints what came back wrong.
//   corruptstores [COUNT=10000] [FIRST_SEED=1]
#include "CorruptStores.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PIKOTTO_AUDIO")) qputenv("PIKOTTO_AUDIO", "null");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pikotto");
    SetMessageRecorder([](const QString&) {}); // nobody is there to answer a box
    const long count = argc > 1 ? std::atol(argv[1]) : 10000;
    const auto first = std::uint32_t(argc > 2 ? std::atol(argv[2]) : 1);
    QTemporaryDir folder;
    CorruptStoreRun run(folder.path());
    long failed = 0;
    for (long n = 0; n < count; ++n) {
        const QStringList problems = run.Check(first + std::uint32_t(n));
        if (problems.isEmpty()) continue;
        ++failed;
        folder.setAutoRemove(false);
        for (const QString& p : problems) std::printf("%s\n", qPrintable(p));
    }
    std::printf("%ld stores, %ld with problems\n", count, failed);
    return failed ? 1 : 0;
}
