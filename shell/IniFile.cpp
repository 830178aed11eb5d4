/*
 * Turns INI text into an ordered list of sections with their entries, then answers lookups by
 * walking that list from the front. Both ways of making an object end in Parse, after which
 * nothing changes. The typed readers build on each other: ReadBool asks ReadInteger, which takes
 * the text from ReadString and hands it to ParseInteger.
 */
#include "IniFile.h"

#include <QFile>
#include <cstdint>

IniFile::IniFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray text = file.read(kMaxFileSize);
    // A full buffer with more file behind it may end in mid-line, so the text is cut after its
    // last line break. With no line break at all, lastIndexOf gives -1 and nothing is kept.
    if (text.size() == kMaxFileSize && !file.atEnd()) text.truncate(text.lastIndexOf('\n') + 1);
    Parse(text);
}

IniFile IniFile::FromText(const QByteArray& text)
{
    IniFile ini;
    ini.Parse(text);
    return ini;
}

void IniFile::Parse(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // trimmed() does not remove a byte order mark, and a first line starting with one would not be
    // seen as a section.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    Section* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // "[Main]" has its bracket at 5, so four characters from index 1 are taken; without a
            // closing bracket the rest of the line is the name.
            sections_.append({line.mid(1, close < 0 ? -1 : close - 1).trimmed(), {}});
            // Set again after each append, because growing the list can move its elements.
            current = &sections_.last();
            continue;
        }
        // A line without "=" names no value, and lines before the first section belong to none.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current == nullptr || equals < 0) continue;
        // Split at the first "=", so "a=b=c" gives key "a" and value "b=c".
        current->entries.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
}

const IniFile::Section* IniFile::FindSection(const QString& name) const
{
    for (const Section& section : sections_)
        if (section.name.compare(name, Qt::CaseInsensitive) == 0) return &section;
    return nullptr;
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

std::optional<QString> IniFile::ReadString(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr) return std::nullopt;
    for (const Entry& entry : found->entries) {
        if (entry.key.compare(key, Qt::CaseInsensitive) != 0) continue;
        QString value = entry.value;
        // The length test keeps a lone quote mark as it is. One pair of quotes comes off, not
        // nested ones.
        if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value.left(kMaxValueLength);
    }
    return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    return ReadString(section, key).value_or(fallback);
}

std::optional<int> IniFile::ParseInteger(const QString& text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Up to eight significant hex digits, taken as the 32-bit pattern: 0xFFFFFFFF is -1.
        std::uint64_t value = 0;
        const QString digits = text.mid(2);
        if (digits.isEmpty()) return std::nullopt;
        for (const QChar c : digits) {
            const char ch = c.toLatin1();
            int digit = -1;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            if (digit < 0) return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
            // Tested at each digit, so the 64-bit value cannot overflow however long the text is,
            // and leading zeros cost nothing.
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return int(std::int32_t(std::uint32_t(value)));
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // One more than INT32_MAX passes here so that "-2147483648" can be read; without the minus
        // sign, the test after the loop refuses it.
        if (value > std::int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return int(value);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    const auto text = ReadString(section, key);
    if (!text) return fallback;
    return ParseInteger(*text).value_or(fallback);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    // Words such as "true" are not integers, so they give the fallback too.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}
