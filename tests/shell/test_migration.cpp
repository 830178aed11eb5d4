/*
 * Checks how the old Pikotto.ini is read and how its values move, once, into the settings store.
 * IniFile is tried on text in memory and on real files. TIni2Reg does its whole work in the
 * constructor: it reads the file in the given folder, writes the store and then deletes the file,
 * and Result tells how that ended. A usable Form_Left under [Pikotto] decides whether there is
 * anything to move. The migration tests check the outcome, the store, the file and the recorded
 * messages together, and several runs over one store stand for successive starts of the program.
 */
#include "shell/IniFile.h"
#include "shell/TIni2Reg.h"
#include "platform/MessageBox.h"
#include "tests/support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------------------
// Reading the old file

struct IniCase {
    const char* what;
    QByteArray text;
    // Where the text must be refused, expected equals this; in the other cases the two differ, so
    // a value really read cannot be mistaken for the fallback.
    int fallback;
    int expected; // ReadInteger("Pikotto", "Form_Left", fallback)
};

// The closing line break lets a caller append another section straight after the result.
QByteArray Pikotto(const QByteArray& body) { return "[Pikotto]\n" + body + "\n"; }

// What a case is called in the test's name.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.what; }

class IniInteger : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniInteger, ReadsAsTheProfileFunctionsDo)
{
    const IniCase& c = GetParam();
    EXPECT_EQ(IniFile::FromText(c.text).ReadInteger("Pikotto", "Form_Left", c.fallback), c.expected) << c.what;
}

// With 1022 zeros the 7 is character 1023 and the value reads as 7. After these 1023 zeros it is
// character 1024 and is cut off, leaving a valid 0 rather than the fallback 9.
const QByteArray k1023Zeros(1023, '0');

// Hex fills the 32 bits as they stand, so 0xFFFFFFFF is -1, while 0x100000000 needs a 33rd bit and
// gives the fallback. Decimal is held to the signed range: 2147483648 is one above the largest int
// and is refused. Tests are named by index because googletest allows no blanks in these names, and
// the case texts have them.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniInteger,
    ::testing::Values(
        IniCase{"decimal", Pikotto("Form_Left=32"), -2222, 32}, IniCase{"negative", Pikotto("Form_Left=-15"), 0, -15},
        IniCase{"plus sign", Pikotto("Form_Left=+7"), 0, 7}, IniCase{"leading zeros", Pikotto("Form_Left=0042"), 0, 42},
        IniCase{"hex lower prefix", Pikotto("Form_Left=0x20"), -2222, 32},
        IniCase{"hex upper prefix and digits", Pikotto("Form_Left=0XFF"), 0, 255},
        IniCase{"hex all ones is -1", Pikotto("Form_Left=0xFFFFFFFF"), 0, -1},
        IniCase{"hex beyond 32 bits", Pikotto("Form_Left=0x100000000"), 9, 9},
        IniCase{"hex without digits", Pikotto("Form_Left=0x"), 9, 9},
        IniCase{"hex with a bad digit", Pikotto("Form_Left=0x1G"), 9, 9},
        IniCase{"hex is only a prefix", Pikotto("Form_Left=-0x20"), 9, 9},
        IniCase{"largest", Pikotto("Form_Left=2147483647"), 0, INT_MAX},
        IniCase{"smallest", Pikotto("Form_Left=-2147483648"), 0, INT_MIN},
        IniCase{"decimal overflow", Pikotto("Form_Left=2147483648"), 9, 9},
        IniCase{"garbage", Pikotto("Form_Left=abc"), 9, 9},
        IniCase{"trailing garbage", Pikotto("Form_Left=12px"), 9, 9},
        IniCase{"inner blank", Pikotto("Form_Left=1 2"), 9, 9}, IniCase{"fraction", Pikotto("Form_Left=3.5"), 9, 9},
        IniCase{"empty value", Pikotto("Form_Left="), 9, 9}, IniCase{"sign only", Pikotto("Form_Left=-"), 9, 9},
        IniCase{"blanks around name and value", Pikotto("  Form_Left  =  45  "), 0, 45},
        IniCase{"quoted value", Pikotto("Form_Left=\"45\""), 0, 45},
        IniCase{"names in another case", "[PIKOTTO]\nFORM_left=32\n", 0, 32},
        IniCase{"section name with blanks", "[ Pikotto ]\nForm_Left=32\n", 0, 32},
        IniCase{"CRLF lines", "[Pikotto]\r\nForm_Left=32\r\n", 0, 32},
        IniCase{"UTF-8 byte order mark", "\xEF\xBB\xBF[Pikotto]\nForm_Left=32\n", 0, 32},
        IniCase{"first of two keys wins", Pikotto("Form_Left=1\nForm_Left=2"), 0, 1},
        IniCase{"first of two sections wins", "[Pikotto]\nForm_Left=1\n[pikotto]\nForm_Left=2\n", 0, 1},
        IniCase{"key in another section", "[Pyramid]\nForm_Left=5\n[Pikotto]\nForm_Top=5\n", 9, 9},
        IniCase{"key before any section", "Form_Left=5\n[Pikotto]\n", 9, 9},
        IniCase{"line without equals sign", Pikotto("Form_Left"), 9, 9},
        IniCase{"commented out", Pikotto(";Form_Left=5"), 9, 9}, IniCase{"no section", "Form_Left=32\n", -2222, -2222},
        IniCase{"empty file", "", -2222, -2222},
        // Values are read as at most 1023 characters, so the seventh digit of 1023 zeros and 7 is cut off.
        IniCase{"1023 characters are read", Pikotto("Form_Left=" + QByteArray(1022, '0') + "7"), 9, 7},
        IniCase{"the 1024th character is not", Pikotto("Form_Left=" + k1023Zeros + "7"), 9, 0}),
    [](const ::testing::TestParamInfo<IniCase>& info) { return std::to_string(info.index); });

TEST(IniFile, StringsAndBooleans)
{
    const IniFile ini =
        IniFile::FromText("[Main]\nName=  'Pikotto'  \nLong=" + QByteArray(2000, 'a') + "\nOn=2\nOff=0\nBad=yes\n");
    // The blanks around the value go first, then the pair of quotes; section and key are found in
    // any case.
    EXPECT_EQ(ini.ReadString("main", "name", "x"), "Pikotto");
    EXPECT_EQ(ini.ReadString("Main", "Long", "").size(), IniFile::kMaxValueLength);
    EXPECT_EQ(ini.ReadString("Main", "Missing", "x"), "x");
    EXPECT_TRUE(ini.ReadBool("Main", "On", false));
    EXPECT_FALSE(ini.ReadBool("Main", "Off", true));
    // The text is no number, so the default comes back. Asking with both defaults shows that the
    // text itself decides nothing.
    EXPECT_TRUE(ini.ReadBool("Main", "Bad", true));
    EXPECT_FALSE(ini.ReadBool("Main", "Bad", false));
    EXPECT_TRUE(ini.HasSection("MAIN"));
    EXPECT_FALSE(ini.HasSection("Pikotto"));
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    // Even the folder does not exist; construction still succeeds and each lookup gives its
    // fallback.
    const IniFile ini(QDir::temp().filePath("no-such-dir-for-pikotto/Pikotto.ini"));
    EXPECT_FALSE(ini.HasSection("Pikotto"));
    EXPECT_EQ(ini.ReadInteger("Pikotto", "Form_Left", -2222), -2222);
}

TEST(IniFile, OnlyTheFirst64KilobytesAreRead)
{
    // Filler lines: the key on the line that the limit cuts is dropped with it, and
    // nothing after the limit is seen, however large the file.
    QByteArray text = "[Pikotto]\nFormLeft=1\n";
    // A filler line is 2 + 61 + 1 = 64 bytes. The loop below stops with at least 64 and fewer than
    // 128 bytes left to its target, so the length of the padding line after it cannot go negative.
    const QByteArray filler = "; " + QByteArray(61, 'x') + "\n";
    while (text.size() + 2 * filler.size() <= IniFile::kMaxFileSize - 8) text += filler;
    // Brings the text to exactly 8 bytes below the limit. With a limit of 65536, the 21 bytes of
    // header and 1022 fillers make 65429, and this line adds 1 + 97 + 1 = 99, which gives 65528.
    text += ";" + QByteArray(IniFile::kMaxFileSize - 8 - text.size() - 2, 'x') + "\n"; // up to 8 bytes short
    // The limit falls right after "Cut=1234". A reader that kept the cut line would report 1234, a
    // believable but wrong number, so the whole line has to be dropped.
    text += "Cut=123456789\n" + filler + "After=2\n";
    for (int i = 0; i < 16 * 1024; ++i) text += filler; // a megabyte more
    QTemporaryDir dir;
    QFile file(dir.filePath("Pikotto.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const IniFile ini(file.fileName());
    EXPECT_EQ(ini.ReadInteger("Pikotto", "FormLeft", 0), 1);
    EXPECT_EQ(ini.ReadString("Pikotto", "Cut"), std::nullopt);
    EXPECT_EQ(ini.ReadString("Pikotto", "After"), std::nullopt);

    QFile exact(dir.filePath("Exact.ini")); // a file of exactly the limit keeps its last line
    ASSERT_TRUE(exact.open(QIODevice::WriteOnly));
    const QByteArray head = text.left(text.indexOf("Cut="));
    // The 6 counts the semicolon and the five bytes of the ending. After a head of 65528 bytes
    // that leaves two x, and 1 + 2 + 5 = 8 bytes reach 65536 exactly.
    exact.write(head + ";" + QByteArray(IniFile::kMaxFileSize - head.size() - 6, 'x') + "\nL=7\n");
    exact.close();
    EXPECT_EQ(IniFile(exact.fileName()).ReadInteger("Pikotto", "L", 0), 7);
}

// ---------------------------------------------------------------------------------------------------
// Moving the old file into the store

const QString kRoot = SettingsKey::kRoot;
// The games whose settings are moved. Cribbage is not among them, and the move makes no key for
// it.
const QStringList kGameKeys{"Pyramid", "Gap", "Couple", "GinRami", "Puzzle", "Fifteen", "Crondike"};

// Gives nullopt for a missing key as well as for a missing value; booleans come back as 0 or 1.
// The key is opened with false so that looking for it does not create it, which would spoil the
// checks for absent keys.
std::optional<int> Stored(const QString& key, const QString& value)
{
    const auto k = SettingsKey::Open(kRoot + key, false);
    if (!k) return std::nullopt;
    return k->ReadInteger(value);
}

bool KeyExists(const QString& key) { return SettingsKey::Open(kRoot + key, false).has_value(); }

class Migration : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SetMessageRecorder([this](const QString& text) { messages_ << text; });
    }
    // The recorder holds a pointer to this fixture, so it must be taken off before the fixture is
    // destroyed.
    void TearDown() override { SetMessageRecorder(nullptr); }

    // Ends in a slash, since the file name is appended to it directly.
    QString AppDir() const { return appDir_.path() + "/"; }
    QString IniPath() const { return AppDir() + "Pikotto.ini"; }
    void WriteIni(const QByteArray& text)
    {
        // Opening for writing empties an earlier file, and the file is closed on return, so a
        // migration that follows sees the complete new text.
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    bool IniExists() const { return QFileInfo::exists(IniPath()); }

    QTemporaryDir appDir_;
    QStringList messages_;
};

TEST_F(Migration, HexLeftMovesToMainAndTheFileGoes)
{
    WriteIni(Pikotto("Form_Left=0x20"));
    const TIni2Reg migration(AppDir());
    EXPECT_EQ(migration.Result(), TIni2Reg::Outcome::Migrated);
    EXPECT_EQ(Stored("Main", "Form_Left"), 32);
    EXPECT_FALSE(IniExists());
    EXPECT_TRUE(messages_.isEmpty());
    // A deleted file needs no marker.
    EXPECT_EQ(Stored("Main", TIni2Reg::kMigratedMarker), std::nullopt);
}

TEST_F(Migration, AbsentOldSettingsTouchNothing)
{
    // Most of these files do hold other values, such as Form_Top=5, to show that such values alone
    // do not count as old settings.
    const struct {
        const char* what;
        std::optional<QByteArray> text; // nullopt: no file at all
    } cases[] = {
        {"no file", std::nullopt},
        {"no Pikotto section", "[Pyramid]\nForm_Left=32\n"},
        {"Form_Left of -2222", Pikotto("Form_Left=-2222\nForm_Top=5")},
        {"Form_Left not a number", Pikotto("Form_Left=left\nForm_Top=5")},
        {"no Form_Left", Pikotto("Form_Top=5\nMIDISwitch=0")},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so the file of the case before has to go, above all for the
        // case without one. They share the store too: a key made by one case would also fail those
        // after it.
        QFile::remove(IniPath());
        if (c.text) WriteIni(*c.text);
        const TIni2Reg migration(AppDir());
        EXPECT_EQ(migration.Result(), TIni2Reg::Outcome::NoOldSettings) << c.what;
        EXPECT_EQ(IniExists(), c.text.has_value()) << c.what;
        EXPECT_FALSE(KeyExists("Main")) << c.what;
        for (const QString& game : kGameKeys) EXPECT_FALSE(KeyExists(game)) << c.what << " " << game.toStdString();
    }
}

TEST_F(Migration, EveryOldValueLandsInItsKey)
{
    ASSERT_TRUE(QFile::copy(PIKOTTO_SHELL_FIXTURES "/old_settings.ini", IniPath()));
    // Values already stored are overwritten; values the old file never had are left alone.
    SettingsKey::Open(kRoot + "Main", true)->WriteInteger("Form_Left", 999);
    SettingsKey::Open(kRoot + "Main", true)->WriteBool("End7", true);

    EXPECT_EQ(TIni2Reg(AppDir()).Result(), TIni2Reg::Outcome::Migrated);

    EXPECT_EQ(Stored("Main", "Form_Left"), 120);
    EXPECT_EQ(Stored("Main", "Form_Top"), 64);
    EXPECT_EQ(Stored("Main", "MIDISwitch"), 0);
    EXPECT_EQ(Stored("Main", "wavSwitch"), 1);
    const int ends[7] = {1, 0, 0, 1, 0, 0, 1}; // "End6=5" is stored as the boolean 1
    for (int n = 0; n < 7; ++n) EXPECT_EQ(Stored("Main", QString("End%1").arg(n)), ends[n]) << n;
    EXPECT_EQ(Stored("Main", "End7"), 1);

    EXPECT_EQ(Stored("Pyramid", "Form_Left"), 10);
    EXPECT_EQ(Stored("Pyramid", "Form_Top"), 20);
    EXPECT_EQ(Stored("Pyramid", "Form_Width"), 640);
    EXPECT_EQ(Stored("Pyramid", "Form_Height"), 480);
    EXPECT_EQ(Stored("Pyramid", "ce_0"), 1);
    EXPECT_EQ(Stored("Pyramid", "ce_1"), 2);
    EXPECT_EQ(Stored("Pyramid", "ce_2"), 3);
    EXPECT_EQ(Stored("Gap", "Form_Width"), 700);
    EXPECT_EQ(Stored("Gap", "ce_0"), 200);
    EXPECT_EQ(Stored("Crondike", "Form_Left"), 5);
    EXPECT_EQ(Stored("Crondike", "NumOfTurnCard"), 1);
    // The game key "GinRami" is the one the Gin Rummy window reads as "Ginrami".
    EXPECT_EQ(Stored("Ginrami", "Form_Width"), 630);
    EXPECT_FALSE(KeyExists("Cribage"));
    EXPECT_FALSE(IniExists());
}

TEST_F(Migration, MissingKeysGetTheOldDefaults)
{
    // Gap gets one good value and one bad. The 777 is taken over, while "junk" is no number, so
    // ce_1 gets the default green of 180. The other games have no section at all and still get a
    // full set of defaults.
    WriteIni(Pikotto("Form_Left=1") + "[Gap]\nForm_Width=777\nce_Green=junk\n");
    TIni2Reg migration(AppDir());

    EXPECT_EQ(Stored("Main", "Form_Top"), 0);
    EXPECT_EQ(Stored("Main", "MIDISwitch"), 1);
    EXPECT_EQ(Stored("Main", "wavSwitch"), 1);
    for (int n = 0; n < 7; ++n) EXPECT_EQ(Stored("Main", QString("End%1").arg(n)), 0) << n;
    // The move writes End0 to End6 only, so End7 is not even given a default.
    EXPECT_EQ(Stored("Main", "End7"), std::nullopt);

    // Heights and colours are the same as the launcher tests expect of game windows opened with
    // nothing stored, and so are the widths that table fixes, such as 634 for Pyramid and 410 for
    // Couple.
    const struct {
        const char* key;
        int width, height, red, green, blue;
    } defaults[] = {
        {"Pyramid", 634, 474, 150, 150, 50},   {"Gap", 777, 470, 230, 180, 180},
        {"Couple", 410, 470, 150, 150, 150},   {"GinRami", 630, 470, 180, 230, 230},
        {"Puzzle", 550, 450, 100, 150, 100},   {"Fifteen", 630, 440, 100, 175, 100},
        {"Crondike", 630, 470, 100, 100, 150},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.key);
        EXPECT_EQ(Stored(d.key, "Form_Left"), 0);
        EXPECT_EQ(Stored(d.key, "Form_Top"), 0);
        EXPECT_EQ(Stored(d.key, "Form_Width"), d.width);
        EXPECT_EQ(Stored(d.key, "Form_Height"), d.height);
        EXPECT_EQ(Stored(d.key, "ce_0"), d.red);
        EXPECT_EQ(Stored(d.key, "ce_1"), d.green);
        EXPECT_EQ(Stored(d.key, "ce_2"), d.blue);
    }
    EXPECT_EQ(Stored("Crondike", "NumOfTurnCard"), 3);
}

TEST_F(Migration, UndeletableFileIsMovedOnceOnly)
{
    WriteIni(Pikotto("Form_Left=32\nMIDISwitch=1"));
    int deletions = 0;
    // Takes the place of the real deletion: it leaves the file alone, reports failure and counts
    // the attempts.
    const auto failing = [&](const QString&) {
        ++deletions;
        return false;
    };

    EXPECT_EQ(TIni2Reg(AppDir(), failing).Result(), TIni2Reg::Outcome::MigratedFileKept);
    EXPECT_EQ(Stored("Main", "Form_Left"), 32);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("削除できませんでした")) << messages_[0].toStdString();

    // The run that follows moves the launcher and turns the music off; its close stores that.
    SettingsKey::Open(kRoot + "Main", true)->WriteInteger("Form_Left", 100);
    SettingsKey::Open(kRoot + "Main", true)->WriteBool("MIDISwitch", false);

    EXPECT_EQ(TIni2Reg(AppDir(), failing).Result(), TIni2Reg::Outcome::AlreadyMigrated);
    // Reading the file a second time would have put 32 and 1 back over the player's newer 100 and
    // 0.
    EXPECT_EQ(Stored("Main", "Form_Left"), 100);
    EXPECT_EQ(Stored("Main", "MIDISwitch"), 0);
    EXPECT_EQ(messages_.size(), 1);
    // The second run tries the deletion again, but its failure is not told again: the message
    // count above is still 1.
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(IniExists());

    // Once the folder is writable again the leftover file goes, still without being read.
    EXPECT_EQ(TIni2Reg(AppDir()).Result(), TIni2Reg::Outcome::AlreadyMigrated);
    EXPECT_FALSE(IniExists());
    EXPECT_EQ(Stored("Main", "Form_Left"), 100);
}

TEST_F(Migration, ReadOnlyProgramFolder)
{
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder is writable for root";
    WriteIni(Pikotto("Form_Left=32"));
    // Deleting a file takes write permission on its folder, not on the file, so this makes the
    // real deletion fail where the test above used a substitute.
    ASSERT_TRUE(QFile::setPermissions(appDir_.path(), QFile::ReadOwner | QFile::ExeOwner));

    EXPECT_EQ(TIni2Reg(AppDir()).Result(), TIni2Reg::Outcome::MigratedFileKept);
    SettingsKey::Open(kRoot + "Main", true)->WriteInteger("Form_Left", 100);
    EXPECT_EQ(TIni2Reg(AppDir()).Result(), TIni2Reg::Outcome::AlreadyMigrated);
    EXPECT_EQ(Stored("Main", "Form_Left"), 100);
    EXPECT_TRUE(IniExists());

    // Write permission comes back so that the temporary folder can be emptied and removed when the
    // fixture goes.
    QFile::setPermissions(appDir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

namespace {
TEST_F(Migration, AStoreThatCannotBeWrittenKeepsTheOldFileForARunThatCan)
{
    QTemporaryDir dir;
    struct Row {
        const char* what;
        QString store;
        // Given the store's path, spoil puts an obstacle in its way and mend takes that obstacle
        // out again: a plain file where the folder should be, or a folder where the file should
        // be.
        std::function<void(const QString&)> spoil, mend;
    } rows[] = {
        {"a file in the folder's place", dir.filePath("file/Pikotto.conf"),
         [](const QString& f) { QFile(QFileInfo(f).path()).open(QIODevice::WriteOnly); },
         [](const QString& f) { QFile::remove(QFileInfo(f).path()); }},
        {"a folder in the file's place", dir.filePath("folder/Pikotto.conf"),
         [](const QString& f) { QDir().mkpath(f); }, [](const QString& f) { QDir().rmdir(f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WriteIni(Pikotto("Form_Left=32\nEnd4=1") + "[Crondike]\nNumOfTurnCard=1\n");
        row.spoil(row.store);
        SettingsKey::SetStoreFile(row.store);
        EXPECT_EQ(TIni2Reg(AppDir()).Result(), TIni2Reg::Outcome::NotStored);
        // Nothing reached the store, so the old file is still the only copy of the values.
        // Deletion may only follow a successful write.
        EXPECT_TRUE(IniExists());

        row.mend(row.store);
        SettingsKey::SetStoreFile(row.store); // the next run
        EXPECT_EQ(TIni2Reg(AppDir()).Result(), TIni2Reg::Outcome::Migrated);
        EXPECT_FALSE(IniExists());
        // Set once more to stand for another start, so the values are looked up as a later run
        // would find them.
        SettingsKey::SetStoreFile(row.store);
        EXPECT_EQ(Stored("Main", "Form_Left"), 32);
        EXPECT_EQ(Stored("Main", "End4"), 1);
        EXPECT_EQ(Stored("Crondike", "NumOfTurnCard"), 1);
    }
}
} // namespace
