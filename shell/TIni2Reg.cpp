#include "TIni2Reg.h"

#include "IniFile.h"
#include "GameCatalog.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QFile>

namespace {
// "Form_Left" of "Pikotto" reads as this when the old file does not hold the launcher's position.
constexpr int kAbsent = -2222;
constexpr int kDefaultTurnCards = 3;

SettingsKey OpenCreating(const QString& name)
{
    return *SettingsKey::Open(QString::fromLatin1(SettingsKey::kRoot) + name, true);
}

bool MarkerSet()
{
    // Opened without creating, so that asking leaves no empty key behind.
    const auto main = SettingsKey::Open(QString::fromLatin1(SettingsKey::kRoot) + "Main", false);
    return main && main->ReadBool(TIni2Reg::kMigratedMarker, false);
}
} // namespace

TIni2Reg::TIni2Reg(const QString& appDir) : TIni2Reg(appDir, [](const QString& f) { return QFile::remove(f); }) {}

TIni2Reg::TIni2Reg(const QString& appDir, DeleteFileFn deleteFile) : deleteFile_(std::move(deleteFile))
{
    // Called from the body because Run needs deleteFile_, and its changes to outcome_ must come
    // after that member's initializer.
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

    bool stored = true; // every key's close took its values
    {
        SettingsKey main = OpenCreating("Main");
        for (const GameInfo& game : GameRows()) {
            if (!game.InOldSettings) continue;
            const QString name = QStringLiteral("End%1").arg(game.Tag);
            main.WriteBool(name, ini.ReadBool("Pikotto", name, false));
        }
        main.WriteBool("MIDISwitch", ini.ReadBool("Pikotto", "MIDISwitch", true));
        main.WriteBool("wavSwitch", ini.ReadBool("Pikotto", "wavSwitch", true));
        main.WriteInteger("Form_Left", ini.ReadInteger("Pikotto", "Form_Left", 0));
        main.WriteInteger("Form_Top", ini.ReadInteger("Pikotto", "Form_Top", 0));
        stored &= main.Close();
    }

    for (const GameInfo& game : GameRows()) {
        if (!game.InOldSettings) continue;
        const QString section = game.Name;
        SettingsKey key = OpenCreating(section);
        key.WriteInteger("Form_Left", ini.ReadInteger(section, "Form_Left", 0));
        key.WriteInteger("Form_Top", ini.ReadInteger(section, "Form_Top", 0));
        key.WriteInteger("Form_Width", ini.ReadInteger(section, "Form_Width", game.DefaultWidth));
        key.WriteInteger("Form_Height", ini.ReadInteger(section, "Form_Height", game.DefaultHeight));
        key.WriteInteger("ce_0", ini.ReadInteger(section, "ce_Red", game.DefaultBackColor.Red));
        key.WriteInteger("ce_1", ini.ReadInteger(section, "ce_Green", game.DefaultBackColor.Green));
        key.WriteInteger("ce_2", ini.ReadInteger(section, "ce_Blue", game.DefaultBackColor.Blue));
        stored &= key.Close();
    }

    const QString klondike = GameRow(kCrondike).Name;
    SettingsKey turns = OpenCreating(klondike);
    turns.WriteInteger("NumOfTurnCard", ini.ReadInteger(klondike, "NumOfTurnCard", kDefaultTurnCards));
    stored &= turns.Close();
    if (!stored) {
        // The file holds the only copy of its values; a later start that can store them moves them.
        outcome_ = Outcome::NotStored;
        return;
    }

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
