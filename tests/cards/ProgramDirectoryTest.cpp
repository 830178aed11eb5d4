#include "cards/ProgramValues.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program directory: beside the executable in the build tree (recognised by the help folder there),
// else the installed data folder, found from wherever the installation was put.
TEST(ProgramDirectory, BuildTreeOrInstalledDataFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    for (const char* folder : {"build/Pikotto.help", "usr/bin", "usr/share/pikotto/Pikotto.help", "moved/bin"})
        ASSERT_TRUE(top.mkpath(folder));
    struct Case {
        const char* executableDir;
        const char* programDir;
    } const cases[] = {
        {"build", "build/"},
        {"usr/bin", "usr/share/pikotto/"},
        {"usr/bin/", "usr/share/pikotto/"},
        // Found by its place alone: a broken installation names the folder its files should be in.
        {"moved/bin", "moved/share/pikotto/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableDir);
        EXPECT_EQ(ProgramDirectoryFor(top.filePath(c.executableDir)), top.filePath(c.programDir));
    }
}
