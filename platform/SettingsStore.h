#pragma once
#include "core/ValueKey.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

// The per-user settings store, laid out like a registry: keys are paths below "Software\Tamaq\Pikotto\"
// ("Main", "Pyramid", "Cribage\Ba"), each holding named 32-bit integers (booleans as 0 and 1).
// Key and value names compare without regard to letter case, so "Ginrami" and "GinRami" are one key
// and a file edited by hand in any case is still read. Values are written as plain decimal integers.
//
// On Linux the store is $XDG_CONFIG_HOME/Tamaq/Pikotto.conf; on Windows the real registry.
class SettingsKey final : public ValueKey {
public:
    static constexpr const char* kRoot = "Software\\Tamaq\\Pikotto\\";

    // Opens the key at `path` (for example "Software\\Tamaq\\Pikotto\\Main"). Without `create` a key
    // that does not exist yields nullopt.
    static std::optional<SettingsKey> Open(const QString& path, bool create);

    SettingsKey(SettingsKey&&) noexcept;
    SettingsKey& operator=(SettingsKey&&) noexcept;
    // Closes: pending writes reach the file atomically, and a store that could not be written is
    // reported to the write-failure handler.
    ~SettingsKey() override;

    bool ValueExists(const QString& name) const override;
    // A value that is missing, or is not a decimal 32-bit integer, reads as absent.
    std::optional<int> ReadInteger(const QString& name) const override;
    std::optional<bool> ReadBool(const QString& name) const; // true when non-zero
    int ReadInteger(const QString& name, int fallback) const { return ReadInteger(name).value_or(fallback); }
    bool ReadBool(const QString& name, bool fallback) const { return ReadBool(name).value_or(fallback); }
    void WriteInteger(const QString& name, int value) override;
    void WriteBool(const QString& name, bool value);
    void DeleteValue(const QString& name);

    // Points the store at another file for the rest of the process (tests); an empty path restores the default.
    static void SetStoreFile(const QString& path);
    // Receives the store file's path each time a key's writes could not reach it (nullptr: nobody).
    static void SetWriteFailureHandler(std::function<void(const QString& path)> handler);
    // Takes away the lock file that a killed writer left behind; a live writer's lock is kept.
    static void RemoveStaleLock();

private:
    SettingsKey(std::unique_ptr<QSettings> settings, QString group);
    QString StoredName(const QString& name) const;

    std::unique_ptr<QSettings> settings_;
    QString group_; // the key's group path in the store, as spelled in the file
    bool written_ = false;
};
