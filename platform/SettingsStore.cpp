#include "SettingsStore.h"

#include "StoreText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <map>

namespace {
// The longest a write waits for another writer's lock. A lock that is not given back in this time is
// left alone for the rest of the run, so an exit with several windows to store stays short.
constexpr int kLockWaitMs = 500;

QString& StoreFileOverride()
{
    static QString file;
    return file;
}

SettingsKey::TroubleHandler& Handler()
{
    static SettingsKey::TroubleHandler handler;
    return handler;
}

void Tell(SettingsKey::Trouble trouble, const QString& path, const QString& kept = {})
{
    if (Handler()) Handler()(trouble, path, kept);
}

QStringList KeySegments(QString path)
{
    const QString root = SettingsKey::kRoot;
    if (path.startsWith(root, Qt::CaseInsensitive)) path = path.mid(root.size());
    return path.split('\\', Qt::SkipEmptyParts);
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
} // namespace

// One store file as this process knows it: the values read, with the changes not yet written on top.
class StoreFile {
public:
    explicit StoreFile(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }

    // The values, read again first if another process has written the file meanwhile.
    const StoreText::Values& Values()
    {
        if (Stamp() != stamp_) Load();
        return values_;
    }
    void Set(const StoreText::Value& value)
    {
        const QString folded = StoreText::Fold(value.key, value.name);
        values_.insert_or_assign(folded, value);
        pending_.insert_or_assign(folded, value);
    }
    void Remove(const QString& folded)
    {
        values_.erase(folded);
        pending_.insert_or_assign(folded, std::nullopt);
    }

    bool Sync()
    {
        if (pending_.empty()) return true;
        if (!Write()) {
            Tell(SettingsKey::Trouble::Unwritable, path_);
            return false;
        }
        pending_.clear();
        stamp_ = Stamp();
        return true;
    }

private:
    struct FileStamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp Stamp() const
    {
        const QFileInfo info(path_);
        return {info.exists(), info.size(), info.lastModified()};
    }

    void Load()
    {
        stamp_ = Stamp();
        QFile file(path_);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        StoreText::Read read = StoreText::Parse(text);
        values_ = std::move(read.values);
        for (const auto& [folded, change] : pending_)
            if (change)
                values_.insert_or_assign(folded, *change);
            else
                values_.erase(folded);
        if (read.unreadLines > 0 && !keptAside_) {
            // The next write drops what could not be read: the player may want it back.
            keptAside_ = true;
            const QString kept = path_ + ".broken";
            Tell(SettingsKey::Trouble::Unreadable, path_, WriteWhole(kept, text) ? kept : QString());
        }
    }

    bool Write()
    {
        const QFileInfo info(path_);
        if (info.exists() && !info.isWritable()) return false; // a rename would replace it all the same
        if (!QDir().mkpath(info.path())) return false;
        QLockFile lock(path_ + ".lock");
        if (!lock.tryLock(lockGivenUp_ ? 0 : kLockWaitMs) && lock.error() == QLockFile::LockFailedError &&
            !std::exchange(lockGivenUp_, true))
            Tell(SettingsKey::Trouble::Unlocked, path_ + ".lock");
        Load(); // what others wrote meanwhile, under our changes
        return WriteWhole(path_, StoreText::Format(values_));
    }

    QString path_;
    StoreText::Values values_;
    std::map<QString, std::optional<StoreText::Value>> pending_; // by folded path; nullopt: removed
    FileStamp stamp_{true, -1, {}};                              // no file has it, so the first look reads
    bool keptAside_ = false;
    bool lockGivenUp_ = false;
};

namespace {
std::map<QString, std::shared_ptr<StoreFile>>& OpenStores()
{
    static std::map<QString, std::shared_ptr<StoreFile>> stores;
    return stores;
}

std::shared_ptr<StoreFile> Store()
{
    auto& store = OpenStores()[SettingsKey::StorePath()];
    if (!store) store = std::make_shared<StoreFile>(SettingsKey::StorePath());
    return store;
}
} // namespace

QString SettingsKey::StorePath()
{
    if (!StoreFileOverride().isEmpty()) return StoreFileOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tamaq/Pikotto.conf";
}

void SettingsKey::SetStoreFile(const QString& path)
{
    StoreFileOverride() = path;
    OpenStores().clear();
}

void SettingsKey::SetTroubleHandler(TroubleHandler handler) { Handler() = std::move(handler); }

void SettingsKey::RemoveStaleLock()
{
    // A lock from a dead process is taken over at once; giving it back removes the file.
    QLockFile lock(StorePath() + ".lock");
    if (lock.tryLock(0)) lock.unlock();
}

std::optional<SettingsKey> SettingsKey::Open(const QString& path, bool create)
{
    auto store = Store();
    const QStringList segments = KeySegments(path);
    const QString folded = StoreText::Fold(segments.mid(0, segments.size() - 1), segments.value(segments.size() - 1));
    const StoreText::Values& values = store->Values();
    const auto exists = [&] {
        const auto next = values.lower_bound(folded + '/');
        return next != values.end() && next->first.startsWith(folded + '/');
    };
    if (!create && !exists()) return std::nullopt;
    QStringList spelled = StoreText::Respell(values, segments);
    return SettingsKey(std::move(store), std::move(spelled));
}

SettingsKey::SettingsKey(std::shared_ptr<StoreFile> store, QStringList key)
    : store_(std::move(store)), key_(std::move(key))
{
}

SettingsKey::SettingsKey(SettingsKey&&) noexcept = default;
// Swapped, so that the key given up closes with the other side.
SettingsKey& SettingsKey::operator=(SettingsKey&& other) noexcept
{
    std::swap(store_, other.store_);
    std::swap(key_, other.key_);
    std::swap(written_, other.written_);
    return *this;
}

SettingsKey::~SettingsKey()
{
    if (store_) Close();
}

bool SettingsKey::Close()
{
    if (!std::exchange(written_, false)) return true;
    return store_->Sync();
}

QString SettingsKey::StoredName(const QString& name) const
{
    const auto& values = store_->Values();
    const auto found = values.find(StoreText::Fold(key_, name));
    return found == values.end() ? name : found->second.name;
}

bool SettingsKey::ValueExists(const QString& name) const { return store_->Values().count(StoreText::Fold(key_, name)); }

std::optional<int> SettingsKey::ReadInteger(const QString& name) const
{
    const auto& values = store_->Values();
    const auto found = values.find(StoreText::Fold(key_, name));
    if (found == values.end()) return std::nullopt;
    return found->second.number;
}

std::optional<bool> SettingsKey::ReadBool(const QString& name) const
{
    const auto v = ReadInteger(name);
    if (!v) return std::nullopt;
    return *v != 0;
}

void SettingsKey::WriteInteger(const QString& name, int value)
{
    Q_ASSERT(StoreText::ValidName(name));
    written_ = true;
    store_->Set({key_, StoredName(name), value});
}

void SettingsKey::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsKey::DeleteValue(const QString& name)
{
    if (!ValueExists(name)) return;
    written_ = true;
    store_->Remove(StoreText::Fold(key_, name));
}
