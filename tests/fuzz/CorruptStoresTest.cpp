#include "tools/corruptstores/CorruptStores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A short form of tools/corruptstores: a few dozen broken stores through start-up and every window.
TEST(CorruptStores, EachValueComesBackAsDocumentedAndTheStoreWhole)
{
    QTemporaryDir folder;
    CorruptStoreRun run(folder.path());
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const QStringList problems = run.Check(seed);
        EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join('\n'));
    }
}
