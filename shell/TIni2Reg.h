#pragma once
#include <QString>
#include <functional>

// The one-time move of the older version's settings file, AppDir + "Pikotto.ini", into the settings
// store. The launcher creates one first thing at start-up; all the work is done by the constructor,
// and nothing happens unless the old file is there with a "Pikotto" section whose "Form_Left" is a
// number.
//
// The file is deleted once the store holds its values, which is what makes the move happen once. Where it cannot be
// deleted (a read-only program folder), the "Main" key gets the marker kMigratedMarker, so the file is not read again
// at the next start and cannot overwrite the settings of later runs; the player is told once.
class TIni2Reg {
public:
    static constexpr const char* kIniName = "Pikotto.ini";
    static constexpr const char* kMigratedMarker = "Ini_Migrated";

    enum class Outcome {
        NoOldSettings,    // no file, no "Pikotto" section, or no usable "Form_Left": nothing touched
        Migrated,         // values written and the file deleted
        NotStored,        // the store could not take the values: the file stays, to be moved at a later start
        MigratedFileKept, // values written; the file could not be deleted, the marker is set
        AlreadyMigrated,  // the marker says an earlier start moved this file: nothing written
    };

    using DeleteFileFn = std::function<bool(const QString& fileName)>;

    // `appDir` ends with a path separator, as AppDir does.
    explicit TIni2Reg(const QString& appDir);
    // Tests pass the deletion, to stand for a file that cannot be deleted.
    TIni2Reg(const QString& appDir, DeleteFileFn deleteFile);

    Outcome Result() const { return outcome_; }

private:
    void Run(const QString& fileName);

    DeleteFileFn deleteFile_;
    Outcome outcome_ = Outcome::NoOldSettings;
};
