#pragma once
#include "core/ValueKey.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class StoreFile;

// The per-user settings store, laid out like a registry: keys are paths below "Software\Tamaq\Pikotto\"
// ("Main", "Pyramid", "Cribage\Ba"), each holding named 32-bit integers (booleans as 0 and 1).
// Key and value names compare without regard to letter case, so "Ginrami" and "GinRami" are one key
// and a file edited by hand in any case is still read. Value names are letters, digits and "_".
//
// The store is the file $XDG_CONFIG_HOME/Tamaq/Pikotto.conf (StoreText gives its lines). The keys of
// one process share what it has read and written; a key's close writes every value changed since the
// file was last written, over what other processes have written meanwhile.
class SettingsKey final : public ValueKey {
public:
    static constexpr const char* kRoot = "Software\\Tamaq\\Pikotto\\";

    // Opens the key at `path` (for example "Software\\Tamaq\\Pikotto\\Main"). Without `create` a key
    // that does not exist yields nullopt.
    static std::optional<SettingsKey> Open(const QString& path, bool create);

    SettingsKey(SettingsKey&&) noexcept;
    SettingsKey& operator=(SettingsKey&&) noexcept;
    ~SettingsKey() override; // closes, unless Close has

    bool ValueExists(const QString& name) const override;
    // A value that is missing, or is not a decimal 32-bit integer, reads as absent.
    std::optional<int> ReadInteger(const QString& name) const override;
    std::optional<bool> ReadBool(const QString& name) const; // true when non-zero
    int ReadInteger(const QString& name, int fallback) const { return ReadInteger(name).value_or(fallback); }
    bool ReadBool(const QString& name, bool fallback) const { return ReadBool(name).value_or(fallback); }
    void WriteInteger(const QString& name, int value) override;
    void WriteBool(const QString& name, bool value);
    void DeleteValue(const QString& name);

    // Writes what was changed, atomically, and tells whether the file now holds it. A store that could
    // not be written is told to the trouble handler, and its changes wait for the next close.
    bool Close();

    // What goes wrong with the store, for the player; a file found unreadable is told once per run.
    enum class Trouble {
        Unwritable, // `path` could not be written
        Unreadable, // lines of `path` could not be read; the file as it was is `kept` (empty: it could not be)
        Unlocked,   // the lock `path` was not free in time: written without it
    };
    using TroubleHandler = std::function<void(Trouble, const QString& path, const QString& kept)>;
    static void SetTroubleHandler(TroubleHandler handler); // nullptr: nobody is told

    // Points the store at another file for the rest of the process (tests); an empty path restores the
    // default. What the process had read of any store is forgotten.
    static void SetStoreFile(const QString& path);
    // The file the store lives in.
    static QString StorePath();
    // Takes away the lock file that a killed writer left behind; a live writer's lock is kept.
    static void RemoveStaleLock();

private:
    SettingsKey(std::shared_ptr<StoreFile> store, QStringList key);
    QString StoredName(const QString& name) const;

    std::shared_ptr<StoreFile> store_;
    QStringList key_; // the key's segments, as spelled in the file
    bool written_ = false;
};
