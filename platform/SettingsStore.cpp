/*
 * Keeps integers in a per-user QSettings store under keys and names that match without regard to
 * case. Open() resolves a path, segment by segment, to the spelling already stored and returns a
 * key that owns its own QSettings, placed in that group; value names are resolved the same way.
 * Writes mark the key, and the destructor of a marked key syncs the store and passes a failure to
 * the shared handler.
 */
#include "SettingsStore.h"

#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

namespace {
QString& StoreFile()
{
    static QString file;
    return file;
}

std::function<void(const QString&)>& WriteFailureHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

std::unique_ptr<QSettings> OpenStore()
{
    if (!StoreFile().isEmpty()) return std::make_unique<QSettings>(StoreFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::UserScope, "Tamaq", "Pikotto");
}

QString FindIgnoringCase(const QStringList& names, const QString& name)
{
    // Of several names that differ just in case the first one listed wins; no match gives an empty
    // string.
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return {};
}

QStringList KeySegments(QString path)
{
    const QString root = SettingsKey::kRoot;
    if (path.startsWith(root, Qt::CaseInsensitive)) path = path.mid(root.size());
    return path.split('\\', Qt::SkipEmptyParts);
}
} // namespace

// The path is read when a key is opened, so keys already open keep the store they began with.
void SettingsKey::SetStoreFile(const QString& path) { StoreFile() = path; }

void SettingsKey::SetWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    WriteFailureHandler() = std::move(handler);
}

void SettingsKey::RemoveStaleLock()
{
    // The store locks "<file>.lock" while it writes; taking that lock over from a dead process and
    // giving it back removes the file.
    QLockFile lock(OpenStore()->fileName() + ".lock");
    if (lock.tryLock(0)) lock.unlock();
}

std::optional<SettingsKey> SettingsKey::Open(const QString& path, bool create)
{
    auto settings = OpenStore();
    QStringList spelled;
    // childGroups() lists the current group, so the walk has to descend as it goes: "cribage\ba"
    // against a stored "Cribage/Ba" ends as "Cribage/Ba".
    for (const QString& segment : KeySegments(path)) {
        const QString found = FindIgnoringCase(settings->childGroups(), segment);
        if (found.isEmpty() && !create) return std::nullopt;
        spelled << (found.isEmpty() ? segment : found);
        settings->beginGroup(spelled.back());
    }
    while (!settings->group().isEmpty()) settings->endGroup();
    return SettingsKey(std::move(settings), spelled.join('/'));
}

SettingsKey::SettingsKey(std::unique_ptr<QSettings> settings, QString group)
    : settings_(std::move(settings)), group_(std::move(group))
{
    settings_->beginGroup(group_);
}

SettingsKey::SettingsKey(SettingsKey&&) noexcept = default;
// Swapped, so that the key given up closes (and reports) with the other side.
SettingsKey& SettingsKey::operator=(SettingsKey&& other) noexcept
{
    std::swap(settings_, other.settings_);
    std::swap(group_, other.group_);
    std::swap(written_, other.written_);
    return *this;
}
SettingsKey::~SettingsKey()
{
    // A moved-from key has no settings_, and a key that wrote nothing has no failure to report.
    if (!settings_ || !written_) return;
    // Writes are held back until a sync, so status() is asked after it.
    settings_->sync();
    if (settings_->status() != QSettings::NoError && WriteFailureHandler())
        WriteFailureHandler()(settings_->fileName());
}

QString SettingsKey::StoredName(const QString& name) const
{
    // Reusing the stored spelling makes a write to "ba" replace an existing "Ba" instead of adding
    // a second value.
    const QString found = FindIgnoringCase(settings_->childKeys(), name);
    return found.isEmpty() ? name : found;
}

bool SettingsKey::ValueExists(const QString& name) const
{
    return !FindIgnoringCase(settings_->childKeys(), name).isEmpty();
}

std::optional<int> SettingsKey::ReadInteger(const QString& name) const
{
    if (!ValueExists(name)) return std::nullopt;
    const QVariant v = settings_->value(StoredName(name));
    if (v.typeId() == QMetaType::Int) return v.toInt();
    // At most ten digits, so toLongLong() cannot overflow; the range check then drops values such
    // as 2147483648, one above the int maximum.
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?\\d{1,10}\\s*$"));
    const QString text = v.toString();
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    const qint64 n = text.trimmed().toLongLong();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return int(n);
}

std::optional<bool> SettingsKey::ReadBool(const QString& name) const
{
    const auto v = ReadInteger(name);
    if (!v) return std::nullopt;
    return *v != 0;
}

void SettingsKey::WriteInteger(const QString& name, int value)
{
    written_ = true;
    settings_->setValue(StoredName(name), QString::number(value));
}

void SettingsKey::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsKey::DeleteValue(const QString& name)
{
    // An empty name stops here too; remove("") would clear the whole group.
    if (!ValueExists(name)) return;
    written_ = true;
    settings_->remove(StoredName(name));
}
