/*
 * Turns the bytes of the settings file into a sorted map of values and back. Parse decodes the
 * bytes and lets a Reader take line after line, carrying the current section along; Format walks
 * the map and writes the sections out again. Both ways the map key is the folded path, so two
 * spellings of a name meet in one entry.
 */
#include "StoreText.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {
QString FoldedPath(const QStringList& segments)
{
    QStringList folded;
    for (const QString& s : segments) folded << s.toCaseFolded();
    return folded.join('/');
}

// A section's or a value's path, split at either slash; empty when a segment is no valid name.
QStringList Segments(const QString& path)
{
    // An empty segment, as between two slashes in a row, is no valid name and refuses the whole
    // path.
    const QStringList segments = path.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    for (const QString& s : segments)
        if (!StoreText::ValidName(s)) return {};
    return segments;
}

QString Decode(const QByteArray& text)
{
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        // The decoder takes the byte order from the mark and drops the mark.
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16(text);
    }
    return QString::fromUtf8(text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text);
}

class Reader {
public:
    StoreText::Read Run(const QString& text)
    {
        for (QString line : text.split(QRegularExpression(QStringLiteral("[\\r\\n]")))) {
            if (line.contains(QChar(0))) {
                ++read_.unreadLines;
                line.remove(QChar(0));
            }
            Line(line.trimmed());
        }
        return read_;
    }

private:
    void Line(const QString& line)
    {
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) return;
        if (line.startsWith('[')) {
            // A header that fails leaves the section empty, so that the values below it are not
            // filed under the section before.
            section_ = line.endsWith(']') ? Segments(line.mid(1, line.size() - 2).trimmed()) : QStringList();
            if (section_.isEmpty()) ++read_.unreadLines;
            return;
        }
        const qsizetype equals = line.indexOf('=');
        QStringList path = equals > 0 ? Segments(line.left(equals).trimmed()) : QStringList();
        const auto number = StoreText::ParseNumber(line.mid(equals + 1));
        if (section_.isEmpty() || path.isEmpty() || !number) {
            ++read_.unreadLines;
            return;
        }
        // Under [Cribage] the line "Ba\YakuRank_0=5" gives the key Cribage, Ba and the name
        // YakuRank_0.
        const QString name = path.takeLast();
        const QStringList key = StoreText::Respell(read_.values, section_ + path);
        if (!read_.values.try_emplace(StoreText::Fold(key, name), StoreText::Value{key, name, *number}).second)
            ++read_.unreadLines; // the first of a name counts
    }

    StoreText::Read read_;
    QStringList section_; // empty: before any section, or under one that could not be read
};
} // namespace

QString StoreText::Fold(const QStringList& key, const QString& name) { return FoldedPath(key + QStringList{name}); }

bool StoreText::ValidName(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_.\\- ]+$"));
    // The pattern's end also matches before a final line break; comparing with the trimmed name
    // refuses that, and outer spaces too, which the Reader would trim away.
    return valid.match(name).hasMatch() && name.trimmed() == name;
}

std::optional<int> StoreText::ParseNumber(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?\\d{1,10}\\s*$"));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    // Ten digits fit into 64 bits, so the range check decides: 2147483647 passes, 2147483648 does
    // not.
    const qint64 n = text.trimmed().toLongLong();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return int(n);
}

QStringList StoreText::Respell(const Values& values, const QStringList& key)
{
    QStringList spelled = key;
    // Each value lends its spelling to the leading segments it shares: with Cribage\Ba stored,
    // "cribage\X" becomes "Cribage\X". A match of the full key ends the search.
    for (const auto& [folded, value] : values) {
        qsizetype same = 0;
        while (same < key.size() && same < value.key.size() &&
               key[same].compare(value.key[same], Qt::CaseInsensitive) == 0)
            ++same;
        for (qsizetype i = 0; i < same; ++i) spelled[i] = value.key[i];
        if (same == key.size()) break;
    }
    return spelled;
}

StoreText::Read StoreText::Parse(const QByteArray& text) { return Reader().Run(Decode(text)); }

QByteArray StoreText::Format(const Values& values)
{
    QByteArray out;
    QString section; // folded
    for (const auto& [folded, value] : values) {
        if (value.key.isEmpty()) continue; // the file holds no value outside a section
        // Values of one section share the map key's start up to the first slash, so they stand
        // together and need one header.
        if (value.key.front().toCaseFolded() != section) {
            section = value.key.front().toCaseFolded();
            if (!out.isEmpty()) out += '\n';
            out += '[' + value.key.front().toUtf8() + "]\n";
        }
        for (const QString& segment : value.key.mid(1)) out += segment.toUtf8() + '\\';
        out += value.name.toUtf8() + '=' + QByteArray::number(value.number) + '\n';
    }
    return out;
}
