#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A read-only settings file in the Windows profile format, as the older version wrote it:
//
//   [Section]
//   Key=Value
//
// Section and key names compare without regard to letter case; the first section and the first key of
// a name win, as with the Windows profile functions. Names and values are trimmed, and a value in
// matching quotes loses them. A value reads as at most kMaxValueLength characters.
class IniFile {
public:
    static constexpr int kMaxValueLength = 1023;
    // The format's historical limit on the file. Reading no further keeps a huge stray file from
    // stalling start-up; a line cut by the limit is dropped.
    static constexpr qint64 kMaxFileSize = 64 * 1024;

    // Reads the file's first kMaxFileSize bytes at once. A missing or unreadable file reads as an empty one.
    explicit IniFile(const QString& fileName);
    static IniFile FromText(const QByteArray& text);

    bool HasSection(const QString& section) const;
    std::optional<QString> ReadString(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;

    // Decimal, or hexadecimal after "0x" or "0X"; a missing key or any other text gives the fallback.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    // An integer as above, true when non-zero.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    // The integer rule on its own: a 32-bit value, or nullopt for text that is not one.
    static std::optional<int> ParseInteger(const QString& text);

private:
    IniFile() = default;
    void Parse(const QByteArray& text);

    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    const Section* FindSection(const QString& name) const;

    QList<Section> sections_;
};
