#include "TIni2Reg.h"

#include "IniFile.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <array>

namespace {
// "Form_Left" of "Pikotto" reads as this when the old file does not hold the launcher's position.
constexpr int kAbsent = -2222;
constexpr int kEndFlagCount = 7; // the older version had seven games, End0 .. End6

struct OldGameDefaults {
    const char* section;
    int width, height;
    int red, green, blue;
};

// Geometry and colour for a game section that lacks them, in the order the sections are moved.
constexpr std::array<OldGameDefaults, 7> kOldGames{{
    {"Pyramid", 634, 474, 150, 150, 50},
    {"Gap", 630, 470, 230, 180, 180},
    {"Couple", 410, 470, 150, 150, 150},
    {"GinRami", 630, 470, 180, 230, 230},
    {"Puzzle", 550, 450, 100, 150, 100},
    {"Fifteen", 630, 440, 100, 175, 100},
    {"Crondike", 630, 470, 100, 100, 150},
}};
constexpr int kDefaultTurnCards = 3;

SettingsKey OpenCreating(const QString& name)
{
    return *SettingsKey::Open(QString::fromLatin1(SettingsKey::kRoot) + name, true);
}

bool MarkerSet()
{
    const auto main = SettingsKey::Open(QString::fromLatin1(SettingsKey::kRoot) + "Main", false);
    return main && main->ReadBool(TIni2Reg::kMigratedMarker, false);
}
} // namespace

TIni2Reg::TIni2Reg(const QString& appDir) : TIni2Reg(appDir, [](const QString& f) { return QFile::remove(f); }) {}

TIni2Reg::TIni2Reg(const QString& appDir, DeleteFileFn deleteFile) : deleteFile_(std::move(deleteFile))
{
    Run(appDir + kIniName);
}

void TIni2Reg::Run(const QString& fileName)
{
    const IniFile ini(fileName);
    if (ini.ReadInteger("Pikotto", "Form_Left", kAbsent) == kAbsent) return;

    if (MarkerSet()) {
        // Moved at an earlier start; the folder may have become writable since.
        deleteFile_(fileName);
        outcome_ = Outcome::AlreadyMigrated;
        return;
    }

    {
        SettingsKey main = OpenCreating("Main");
        for (int n = 0; n < kEndFlagCount; ++n) {
            const QString name = QStringLiteral("End%1").arg(n);
            main.WriteBool(name, ini.ReadBool("Pikotto", name, false));
        }
        main.WriteBool("MIDISwitch", ini.ReadBool("Pikotto", "MIDISwitch", true));
        main.WriteBool("wavSwitch", ini.ReadBool("Pikotto", "wavSwitch", true));
        main.WriteInteger("Form_Left", ini.ReadInteger("Pikotto", "Form_Left", 0));
        main.WriteInteger("Form_Top", ini.ReadInteger("Pikotto", "Form_Top", 0));
    }

    for (const OldGameDefaults& game : kOldGames) {
        SettingsKey key = OpenCreating(game.section);
        key.WriteInteger("Form_Left", ini.ReadInteger(game.section, "Form_Left", 0));
        key.WriteInteger("Form_Top", ini.ReadInteger(game.section, "Form_Top", 0));
        key.WriteInteger("Form_Width", ini.ReadInteger(game.section, "Form_Width", game.width));
        key.WriteInteger("Form_Height", ini.ReadInteger(game.section, "Form_Height", game.height));
        key.WriteInteger("ce_0", ini.ReadInteger(game.section, "ce_Red", game.red));
        key.WriteInteger("ce_1", ini.ReadInteger(game.section, "ce_Green", game.green));
        key.WriteInteger("ce_2", ini.ReadInteger(game.section, "ce_Blue", game.blue));
    }

    OpenCreating("Crondike").WriteInteger("NumOfTurnCard", ini.ReadInteger("Crondike", "NumOfTurnCard", kDefaultTurnCards));

    if (deleteFile_(fileName)) {
        outcome_ = Outcome::Migrated;
        return;
    }
    // Without the marker the kept file would be moved again at every start, over the newer settings.
    OpenCreating("Main").WriteBool(kMigratedMarker, true);
    outcome_ = Outcome::MigratedFileKept;
    ShowError(QStringLiteral("古い設定ファイル %1 を削除できませんでした。\n"
                             "設定は移しましたので、このファイルはもう読み込みません。")
                  .arg(fileName));
}
