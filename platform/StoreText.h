#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// The text of the settings file, read and written line by line:
//
//   [Main]
//   Form_Left=309
//
//   [Cribage]
//   Ba\YakuRank_0=5
//
// A section names the first segment of a key; further segments stand before a value's name, joined by
// a backslash (a section header may hold them too: "[Cribage\Ba]"). Every value is a decimal 32-bit
// integer. Names compare without regard to letter case; the first spelling read is kept.
//
// A line that cannot be read costs only itself: text that is neither a section, a value, a comment
// (";" or "#") nor blank; a value that is not a decimal integer; a name of other characters than
// letters, digits, "_", "-", "." and spaces; a value before any section or under a section that could
// not be read; and a second value of a name already read. NUL bytes are dropped from a line, a UTF-8
// byte order mark is skipped, and a file with a UTF-16 byte order mark is read as UTF-16.
class StoreText {
public:
    struct Value {
        QStringList key; // spelled segments of the key, as read first
        QString name;    // spelled as read first
        int number = 0;
    };
    using Values = std::map<QString, Value>; // by Fold(key, name)

    struct Read {
        Values values;
        int unreadLines = 0; // lines, or parts of one, that were not taken (NUL bytes count)
    };
    static Read Parse(const QByteArray& text);
    // Sections in order of their folded names, values in order of their folded paths.
    static QByteArray Format(const Values& values);

    // The map key of a value: its folded key segments and name, joined by "/".
    static QString Fold(const QStringList& key, const QString& name);
    // `key` spelled as the values already there spell it, segment by segment; new segments as given.
    static QStringList Respell(const Values& values, const QStringList& key);
    // A name the file can hold as it stands.
    static bool ValidName(const QString& name);
    // A decimal 32-bit integer, with spaces around it allowed.
    static std::optional<int> ParseNumber(const QString& text);
};
