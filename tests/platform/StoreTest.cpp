/*
 * Exercises the settings store through files at StorePath(): keys are opened by full path, values
 * are written and read back, and the stored text is looked at with QSettings or QFile. The first
 * tests cover how names are matched and numbers parsed. The BrokenStore fixture then records the
 * store's trouble reports, so that the later tests can demand how many there were and which file
 * they named. Keys that write are confined to an inner block or a single statement, so they are
 * gone before the file is looked at again; calling SetStoreFile with the same path plays the next
 * run of the program.
 */
#include "platform/SettingsStore.h"
#include "tests/support/StoreFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <functional>
#include <memory>
#include <vector>

using Store = StoreFixture;

TEST_F(Store, OpeningWithoutCreateFindsNoKey)
{
    EXPECT_FALSE(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false));
    {
        // The key leaves its scope before the last open, so that open sees what closing left
        // behind and not a key still held.
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", true);
        ASSERT_TRUE(key);
        key->WriteInteger("Form_Left", 12);
    }
    EXPECT_TRUE(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false));
}

TEST_F(Store, KeyAndValueNamesIgnoreLetterCase)
{
    {
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\GinRami", true);
        key->WriteInteger("Form_Width", 630);
    }
    // The section was written as GinRami and is asked for as Ginrami. Without create, the open
    // succeeds only if the two spellings are the same key.
    auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Ginrami", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadInteger("FORM_width"), 630);
    key->WriteInteger("form_WIDTH", 640); // rewrites the one value, not a second spelling
    EXPECT_EQ(key->ReadInteger("Form_Width"), 640);
}

TEST_F(Store, NestedKeysAndHandEditedFilesInAnyCase)
{
    {
        // Written past the store's own writer, so that odd case, blanks and bad numbers reach the
        // reader. The QFile closes at the end of the block, which flushes the text before the key
        // is opened.
        QFile f(StorePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A nested key has no section of its own: Cribage\Ba lies in section CRIBAGE, with the
        // rest of the path in front of the value name, as in BA\yakurank_0.
        f.write("[main]\nmidiswitch=0\nform_left=abc\nform_top= 17\nEnd3=99999999999\n\n"
                "[CRIBAGE]\nBA\\yakurank_0=5\n");
    }
    auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->ReadBool("MIDISwitch"), false);
    EXPECT_EQ(main->ReadInteger("Form_Left"), std::nullopt); // not an integer: the reader's default
    EXPECT_EQ(main->ReadInteger("Form_Left", 309), 309);
    // The file has a blank after the equals sign, which must not spoil the number.
    EXPECT_EQ(main->ReadInteger("Form_Top"), 17);
    EXPECT_EQ(main->ReadInteger("End3"), std::nullopt); // beyond 32 bits
    // The file has no such line, so the caller's default comes back.
    EXPECT_EQ(main->ReadBool("wavSwitch", true), true);
    auto ba = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Cribage\\Ba", false);
    ASSERT_TRUE(ba);
    EXPECT_EQ(ba->ReadInteger("YakuRank_0"), 5);
}

TEST_F(Store, WritesPlainDecimalIntegers)
{
    {
        auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", true);
        key->WriteBool("wavSwitch", true);
        key->WriteInteger("Form_Left", -30);
    }
    // Reads with plain QSettings to check the stored text itself: true becomes 1 and not the word
    // true, and -30 keeps its sign.
    QSettings raw(StorePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Main/wavSwitch").toString(), "1");
    EXPECT_EQ(raw.value("Main/Form_Left").toString(), "-30");
}

// ---------------------------------------------------------------------------------------------------
// Broken files: a line that cannot be read costs only itself

namespace {
// ASSERT_TRUE returns from this helper only: a failed open is reported, but the calling test goes
// on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing copy shows up as a failed comparison.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds little-endian UTF-16: the mark FF FE, then the low byte of each unit before the high one,
// so [ becomes 5B 00.
QByteArray Utf16WithBom(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}

class BrokenStore : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The handler captures this fixture, so TearDown has to take it out again before the
        // fixture is destroyed.
        SettingsKey::SetTroubleHandler([this](SettingsKey::Trouble trouble, const QString& path, const QString& kept) {
            told.push_back({trouble, path, kept});
        });
    }
    void TearDown() override { SettingsKey::SetTroubleHandler(nullptr); }
    // One report: path is the file it concerns, the store or its lock, and kept is where an
    // unreadable store was copied to.
    struct Told {
        SettingsKey::Trouble trouble;
        QString path, kept;
    };
    std::vector<Told> told;
};
} // namespace

TEST_F(BrokenStore, EveryGoodLineIsReadAndSurvivesTheNextWrite)
{
    const QByteArray good = "[Main]\nForm_Left=12\nForm_Top=34\n\n[Cribage]\nBa\\YakuRank_3=7\n";
    // Each row must yield Form_Left 12, Form_Top 34 and YakuRank_3 7, so one set of checks fits
    // them all. Wrong values such as 99 and 98 stand where they must lose: in a broken section or
    // in a second spelling of a name. The NUL row gives its length, 7 + 11 + 2 = 20, because a
    // QByteArray made from a plain C string would end at the first NUL.
    struct Row {
        const char* what;
        QByteArray text;
        bool broken; // some line could not be read
    } rows[] = {
        {"as written before", good, false},
        {"an open quote first", "x=\"\n" + good, true},
        {"a lone quote first", "\"\n" + good, true},
        {"random bytes with a quote", QByteArray("\x89\x01\"\xFF\xFE;[\x00\n", 9) + good, true},
        {"a quote in a value", "[Main]\nForm_Left=12\nMIDISwitch=\"0\nForm_Top=34\n[Cribage]\nBa\\YakuRank_3=7\n",
         true},
        {"NUL bytes in a line",
         QByteArray("[Main]\nForm_Left=1\x00\x00", 20) + "2\nForm_Top=34\n[Cribage]\nBa\\YakuRank_3=7\n", true},
        {"a binary prefix", QByteArray("\x7F\x45LF\x02\x01\x01\x00\x00\x00", 10) + "\n" + good, true},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + good, false},
        {"UTF-16 with its byte order mark", Utf16WithBom(QString::fromLatin1(good)), false},
        {"a stored variant",
         "[Main]\nForm_Left=12\nwavSwitch=@Variant(\\0\\0\\0\\x7f\\0\\0)\nForm_Top=34\n[Cribage]\nBa\\YakuRank_3=7\n",
         true},
        {"a duplicated key: the first counts",
         "[Main]\nForm_Left=12\nFORM_LEFT=99\nForm_Top=34\n[main]\nform_top=98\n[Cribage\\Ba]\nYakuRank_3=7\n", true},
        {"a broken section loses its own lines", "[Ma\"in\nForm_Left=99\n" + good, true},
        {"CR line ends and spaces", "[Main]\r\n  Form_Left = 12 \r\nForm_Top=34\r[CRIBAGE]\r\nba\\yakurank_3=7", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The row's index makes the path its own, so a .broken copy left by one row is not found
        // by another.
        const QString path = StorePath() + "-" + QString::number(&row - rows);
        WriteFile(path, row.text);
        SettingsKey::SetStoreFile(path);
        // Emptied after the switch, so the count below starts with the first open of this row's
        // file.
        told.clear();
        {
            auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
            ASSERT_TRUE(main);
            EXPECT_EQ(main->ReadInteger("Form_Left"), 12);
            EXPECT_EQ(main->ReadInteger("Form_Top"), 34);
            // A line whose value could not be read must leave no name behind, or a caller would
            // get a made-up value in place of its default.
            EXPECT_FALSE(main->ValueExists("MIDISwitch"));
            EXPECT_FALSE(main->ValueExists("wavSwitch"));
            // Makes the store rewrite a file that it may have read only in part; the second
            // reading shows whether the good lines came through.
            main->WriteBool("wavSwitch", false);
        }
        SettingsKey::SetStoreFile(path); // what the next run reads
        auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
        ASSERT_TRUE(main);
        EXPECT_EQ(main->ReadInteger("Form_Left"), 12);
        EXPECT_EQ(main->ReadInteger("Form_Top"), 34);
        EXPECT_EQ(main->ReadInteger("wavSwitch"), 0);
        // The write went to Main, so this shows that a section it did not touch is carried along.
        EXPECT_EQ(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Cribage\\Ba", false)->ReadInteger("YakuRank_3"), 7);

        // Byte order marks, CR line ends and padding are unusual but readable: no report and no
        // copy.
        if (!row.broken) {
            EXPECT_TRUE(told.empty());
            EXPECT_FALSE(QFile::exists(path + ".broken"));
            continue;
        }
        // The file was read twice but is reported once: after the rewrite there must be nothing
        // unreadable left for the second run.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].trouble, SettingsKey::Trouble::Unreadable);
        EXPECT_EQ(told[0].path, path);
        EXPECT_EQ(told[0].kept, path + ".broken");
        EXPECT_EQ(ReadFile(path + ".broken"), row.text); // set aside as it was, before the write
    }
}

TEST_F(BrokenStore, ALockThatIsNotFreeIsWrittenWithoutWithinALimitAndToldOnce)
{
    struct Row {
        const char* what;
        // Puts the obstacle at the lock's path. Only a row that needs a living lock fills held;
        // the folder row leaves it null.
        std::function<void(const QString& lock, std::unique_ptr<QLockFile>& held)> hold;
    } rows[] = {
        {"a folder in the lock's place", [](const QString& lock, auto&) { QDir().mkpath(lock); }},
        {"a writer that never lets go",
         [](const QString& lock, auto& held) {
             held = std::make_unique<QLockFile>(lock); // this process is alive, so the lock is never stale
             ASSERT_TRUE(held->lock());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = StorePath() + "-" + QString::number(&row - rows);
        SettingsKey::SetStoreFile(path);
        // Declared out here so that the lock stays taken through the writes below; its destructor
        // lets go at the end of the pass.
        std::unique_ptr<QLockFile> held;
        row.hold(path + ".lock", held);
        told.clear();
        QElapsedTimer clock;
        clock.start();
        for (const char* key : {"Main", "Pyramid", "Gap", "Couple"}) // a shutdown's several closes
            SettingsKey::Open(SettingsKey::kRoot + QString(key), true)->WriteInteger("Form_Left", 5);
        // The limit covers the four closes together, so waiting in full for the lock at each close
        // would use it up. The single report means that the later closes stay quiet about the same
        // lock.
        EXPECT_LT(clock.elapsed(), 1000);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].trouble, SettingsKey::Trouble::Unlocked);
        EXPECT_EQ(told[0].path, path + ".lock");
        // Reads the file afresh to prove that the unlocked writes arrived. The last and the first
        // key are both checked, since a later write could have dropped an earlier one.
        SettingsKey::SetStoreFile(path);
        EXPECT_EQ(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Couple", false)->ReadInteger("Form_Left"), 5);
        EXPECT_EQ(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false)->ReadInteger("Form_Left"), 5);
    }
}
