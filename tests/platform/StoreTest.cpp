/*
 * Checks a settings store kept in an INI file: opening keys with and without creating them,
 * matching names in any letter case, and the form in which values are stored. Cases write through
 * a key in an inner scope, so that it is released before the key is reopened or the file is read
 * directly. The first three parts of a key's path do not appear in the file, whose sections start
 * at names such as Main.
 */
#include "platform/SettingsStore.h"
#include "tests/support/StoreFixture.h"

#include <QFile>
#include <QSettings>

using Store = StoreFixture;

TEST_F(Store, OpeningWithoutCreateFindsNoKey)
{
    EXPECT_FALSE(SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false));
    {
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
    auto key = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Ginrami", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadInteger("FORM_width"), 630);
    key->WriteInteger("form_WIDTH", 640); // rewrites the one value, not a second spelling
    EXPECT_EQ(key->ReadInteger("Form_Width"), 640);
}

TEST_F(Store, NestedKeysAndHandEditedFilesInAnyCase)
{
    {
        QFile f(StorePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Names differ in case from those asked for below, and the nested key Ba is stored as a
        // prefix within its parent's section.
        f.write("[main]\nmidiswitch=0\nform_left=abc\nform_top= 17\nEnd3=99999999999\n\n"
                "[CRIBAGE]\nBA\\yakurank_0=5\n");
    }
    auto main = SettingsKey::Open("Software\\Tamaq\\Pikotto\\Main", false);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->ReadBool("MIDISwitch"), false);
    // Without a default, an unreadable value gives nullopt, so the caller can tell it from a
    // stored number.
    EXPECT_EQ(main->ReadInteger("Form_Left"), std::nullopt); // not an integer: the reader's default
    EXPECT_EQ(main->ReadInteger("Form_Left", 309), 309);
    EXPECT_EQ(main->ReadInteger("Form_Top"), 17);
    EXPECT_EQ(main->ReadInteger("End3"), std::nullopt); // beyond 32 bits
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
    QSettings raw(StorePath(), QSettings::IniFormat);
    // Read past the store's own code, which shows that true is stored as 1.
    EXPECT_EQ(raw.value("Main/wavSwitch").toString(), "1");
    EXPECT_EQ(raw.value("Main/Form_Left").toString(), "-30");
}
