#include "CorruptStores.h"

#include "cribbage/TfSetParent.h"
#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/TimeScale.h"
#include "shell/GameCatalog.h"
#include "shell/TMainForm.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {
enum class Kind { Bool, Ignored, Position, Width, Height, Colour, TurnCount, Rank };

struct Value {
    QString key; // below the root, with "/" between segments
    QString name;
    Kind kind;
};

// The keys of the game windows, which store their place. The dealer choice reads "SetParent" but keeps
// nothing; its values are generated all the same, for its show to read.
QStringList WindowKeys()
{
    QStringList keys;
    for (const GameInfo& row : GameRows()) keys << row.GameName;
    return keys;
}
constexpr int kRankCount = 12;
constexpr int kTitleBarHeight = 22; // at most: the nominal frame and caption

void AddWindowValues(std::vector<Value>& values, const QString& key, bool sizeable)
{
    // A window of fixed size keeps its default size whatever is stored.
    values.push_back({key, "Form_Left", Kind::Position});
    values.push_back({key, "Form_Top", Kind::Position});
    values.push_back({key, "Form_Width", sizeable ? Kind::Width : Kind::Ignored});
    values.push_back({key, "Form_Height", sizeable ? Kind::Height : Kind::Ignored});
    for (int c = 0; c < 3; ++c) values.push_back({key, "ce_" + QString::number(c), Kind::Colour});
}

// Every value the program writes back.
std::vector<Value> DocumentedValues()
{
    std::vector<Value> values{{"Main", "MIDISwitch", Kind::Bool},
                              {"Main", "wavSwitch", Kind::Bool},
                              {"Main", "Form_Left", Kind::Position},
                              {"Main", "Form_Top", Kind::Position},
                              {"Crondike", "NumOfTurnCard", Kind::TurnCount},
                              {"Cribage", "mShowSum_Enabled", Kind::Bool}};
    // Cribbage's cleared flag is not read back.
    for (int n = 0; n < 8; ++n)
        values.push_back({"Main", "End" + QString::number(n), n < 7 ? Kind::Bool : Kind::Ignored});
    for (const GameInfo& row : GameRows()) AddWindowValues(values, row.GameName, row.Sizeable);
    for (int k = 0; k < kRankCount; ++k) {
        values.push_back({"Cribage/Ba", "YakuRank_" + QString::number(k), Kind::Rank});
        values.push_back({"Cribage/Ba", "Hate_" + QString::number(k), Kind::Bool});
    }
    return values;
}

// What a store is made of: the values written back and those only read.
std::vector<Value> GeneratedValues()
{
    std::vector<Value> values = DocumentedValues();
    AddWindowValues(values, "SetParent", false);
    return values;
}

QString Id(const Value& v) { return v.key + "/" + v.name; }

std::optional<int> ReadBack(const Value& v)
{
    const auto key = SettingsKey::Open(SettingsKey::kRoot + QString(v.key).replace('/', '\\'), false);
    return key ? key->ReadInteger(v.name) : std::nullopt;
}

// What a well-formed stored number must come back as; nullopt where the default must.
std::optional<int> Kept(Kind kind, int v)
{
    switch (kind) {
    case Kind::Bool: return v != 0 ? 1 : 0;
    case Kind::Ignored: return std::nullopt;
    case Kind::Position:
        return v; // checked by place, not by number
    // The sizes generated are either far below the smallest a window takes (menu and one card) or
    // at least 256; the largest is the screen's.
    case Kind::Width: return v >= 200 && v <= 1024 ? std::optional(v) : std::nullopt;
    case Kind::Height: return v >= 200 && v <= 768 ? std::optional(v) : std::nullopt;
    case Kind::Colour: return v & 0xFF;
    case Kind::TurnCount: return v == 1 || v == 3 ? std::optional(v) : std::nullopt;
    case Kind::Rank: return v; // taken as it stands: play skips a position no combination holds
    }
    return std::nullopt;
}

class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    // The text stored for a value (none: missing), and the number it stands for when well-formed.
    struct Stored {
        std::optional<QString> text;
        std::optional<int> number;
    };

    std::map<QString, Stored> Make(const std::vector<Value>& values)
    {
        std::map<QString, Stored> out;
        for (const Value& v : values) out[Id(v)] = One(v.kind);
        const int ranking = Pick(10);
        if (ranking < 3) { // a whole order, learned, or broken into no permutation
            std::vector<int> order(kRankCount);
            for (int k = 0; k < kRankCount; ++k) order[std::size_t(k)] = k + 1;
            std::shuffle(order.begin(), order.end(), rng_);
            if (ranking == 0) order[std::size_t(Pick(kRankCount))] = order[std::size_t(Pick(kRankCount))];
            for (int k = 0; k < kRankCount; ++k)
                out["Cribage/Ba/YakuRank_" + QString::number(k)] = Number(order[std::size_t(k)]);
        }
        return out;
    }

    QString OddCase(const QString& name)
    {
        switch (Pick(5)) {
        case 0: return name.toUpper();
        case 1: return name.toLower();
        case 2: {
            QString s = name;
            for (QChar& c : s) c = Pick(2) ? c.toUpper() : c.toLower();
            return s;
        }
        default: return name;
        }
    }

    int Pick(int n) { return int(rng_() % std::uint32_t(n)); }
    std::uint32_t Next() { return rng_(); }

private:
    static Stored Number(int v) { return {QString::number(v), v}; }

    Stored One(Kind kind)
    {
        static const char* kIllTyped[] = {"abc",         "",    "1.5",  "0x10", "12abc", "99999999999", "2147483648",
                                          "-2147483649", "1 2", "true", "-",    "+"};
        static const int kExtremes[] = {0, -1, -5, 50, 256, 769, 1025, 20000, 100000, INT32_MAX, INT32_MIN};
        switch (Pick(5)) {
        case 0: return {};
        case 1: return {QString(kIllTyped[Pick(int(std::size(kIllTyped)))]), std::nullopt};
        case 2: return Number(kExtremes[Pick(int(std::size(kExtremes)))]);
        default: return Number(Plausible(kind));
        }
    }

    int Plausible(Kind kind)
    {
        switch (kind) {
        case Kind::Bool:
        case Kind::Ignored: return Pick(3);
        case Kind::Position: return Pick(3000) - 1000;
        case Kind::Width: return 300 + Pick(500);
        case Kind::Height: return 300 + Pick(300);
        case Kind::Colour: return Pick(256);
        case Kind::TurnCount: return Pick(2) ? 1 : 3;
        case Kind::Rank: return 1 + Pick(kRankCount);
        }
        return 0;
    }

    std::mt19937 rng_;
};

// Writes the generated texts, each key in one spelling of odd letter case (as a registry keeps one
// spelling per key), each value name in its own.
void WriteStore(const QString& file, const std::vector<Value>& values,
                const std::map<QString, Generator::Stored>& stored, Generator& gen)
{
    QSettings raw(file, QSettings::IniFormat);
    std::map<QString, QString> spelling;
    const auto spell = [&](const QString& key) {
        QString path;
        for (const QString& segment : key.split('/')) {
            const QString plain = path.isEmpty() ? segment : path + "/" + segment;
            if (!spelling.count(plain))
                spelling[plain] = (path.isEmpty() ? QString() : spelling.at(path) + "/") + gen.OddCase(segment);
            path = plain;
        }
        return spelling.at(path);
    };
    for (const Value& v : values)
        if (const auto& s = stored.at(Id(v)); s.text) raw.setValue(spell(v.key) + "/" + gen.OddCase(v.name), *s.text);
    // Learned habits under names of no hand, naming no card.
    for (int n = gen.Pick(4); n > 0; --n)
        raw.setValue(spell("GinRami") + "/" + QString::number(gen.Next()), QString::number(int(gen.Next())));
}

// A junk line that no reader could take for a section or a value: random bytes, none of them a line
// end, a bracket or an equals sign.
QByteArray Binary(Generator& gen)
{
    QByteArray bytes;
    for (int n = 1 + gen.Pick(12); n > 0; --n) {
        const char c = char(gen.Pick(256));
        bytes += QByteArray("\n\r[=").contains(c) ? '\x80' : c;
    }
    return bytes;
}

// Lines that broke the store before it was read line by line (Qt's reader took all after an unmatched
// quote as one value), or that are no line of the store at all, put among the good lines; and at
// times the whole file given a binary prefix, a byte order mark or UTF-16. Every good line must come
// through: a duplicate of a value comes after the value, so the first, good one counts.
QByteArray BreakLines(const QByteArray& text, Generator& gen)
{
    static const char* kQuoted[] = {"x=\"", "\"", "Form_Left=\"12", "a\"b=\"", "\"x\"=1"};
    QList<QByteArray> lines = text.split('\n');
    for (int n = gen.Pick(5); n > 0; --n) {
        const auto at = qsizetype(gen.Pick(int(lines.size()) + 1));
        switch (gen.Pick(5)) {
        case 0: lines.insert(at, kQuoted[gen.Pick(int(std::size(kQuoted)))]); break;
        case 1: lines.insert(at, QByteArray("\0\0x\0=\0", 6)); break;
        case 2: lines.insert(at, Binary(gen)); break;
        case 3: lines.insert(at, gen.OddCase("Form_Top").toLatin1() + "=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"); break;
        default: { // a second value of a name, after the first
            const qsizetype line = at == lines.size() ? at - 1 : at;
            const qsizetype equals = lines[line].indexOf('=');
            bool number = false;
            lines[line].mid(equals + 1).toInt(&number);
            if (equals <= 0 || !number) break;
            lines.insert(line + 1, gen.OddCase(QString::fromLatin1(lines[line].left(equals))).toLatin1() + "=" +
                                       QByteArray::number(gen.Pick(1000) + 70000));
        }
        }
    }
    const QByteArray broken = lines.join('\n');
    switch (gen.Pick(8)) {
    case 0: return Binary(gen) + "\n" + broken;
    case 1: return "\xEF\xBB\xBF" + broken;
    case 2: {
        QByteArray utf16("\xFF\xFE");
        for (const char c : broken) utf16 += c, utf16 += '\0';
        return utf16;
    }
    default: return broken;
    }
}

// Launcher start, every window shown and closed, launcher close: what a player's first minute does.
void RunProgram()
{
    const auto showAndClose = [](TfBaseForm* window) {
        QTimer::singleShot(0, window, [window] { window->mQuitClick(); });
        window->ShowModal();
        delete window;
    };
    auto* launcher = Form::Create<TMainForm>();
    launcher->Show();
    for (int tag = 0; tag < 8; ++tag) showAndClose(CreateGameWindow(tag));
    showAndClose(Form::Create<TfSetParent>());
    launcher->Close();
    delete launcher;
}

// Each window's place must leave its title bar within reach on the 1024 x 768 screen.
QStringList CheckPlaces()
{
    QStringList problems;
    const QStringList keys = WindowKeys() << "Main";
    for (const QString& key : keys) {
        const auto left = ReadBack({key, "Form_Left", Kind::Position});
        const auto top = ReadBack({key, "Form_Top", Kind::Position});
        if (!left || !top || *left < 0 || *left > 1024 - Form::kTitleBarReach || *top < 0 ||
            *top > 768 - kTitleBarHeight)
            problems << QStringLiteral("%1 placed at (%2, %3)")
                            .arg(key)
                            .arg(left.value_or(-99999))
                            .arg(top.value_or(-99999));
    }
    return problems;
}

struct ScreenAndPace {
    ScreenAndPace()
    {
        SetScreenSizeForTesting({1024, 768});
        SetTimeScale(0.01);
    }
    ~ScreenAndPace()
    {
        SetScreenSizeForTesting({});
        SetTimeScale(1);
    }
};
} // namespace

CorruptStoreRun::CorruptStoreRun(const QString& folder) : folder_(folder)
{
    const ScreenAndPace pace;
    const QString store = QDir(folder_).filePath("defaults.conf");
    QFile::remove(store);
    SettingsKey::SetStoreFile(store);
    RunProgram();
    for (const Value& v : DocumentedValues())
        if (const auto n = ReadBack(v))
            defaults_[Id(v)] = *n;
        else
            defaultsProblems_ << "an empty store's run wrote no " + Id(v);
}

QStringList CorruptStoreRun::Check(std::uint32_t seed)
{
    if (!defaultsProblems_.isEmpty()) return defaultsProblems_;
    const ScreenAndPace pace;
    const std::vector<Value> generated = GeneratedValues(), values = DocumentedValues();
    Generator gen(seed);
    const auto stored = gen.Make(generated);
    const QString store = QDir(folder_).filePath(QStringLiteral("store-%1.conf").arg(seed));
    QFile::remove(store);
    WriteStore(store, generated, stored, gen);
    if (gen.Pick(2) == 0) {
        QFile file(store);
        file.open(QIODevice::ReadOnly);
        const QByteArray broken = BreakLines(file.readAll(), gen);
        file.close();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(broken);
    }
    SettingsKey::SetStoreFile(store);
    RunProgram();

    QStringList problems = CheckPlaces();
    for (const Value& v : values) {
        const auto back = ReadBack(v);
        if (!back) {
            problems << Id(v) + " not written back";
            continue;
        }
        if (v.kind == Kind::Position) continue;
        const auto& s = stored.at(Id(v));
        const int expected = (s.number ? Kept(v.kind, *s.number) : std::nullopt).value_or(defaults_.at(Id(v)));
        if (*back != expected)
            problems << QStringLiteral("%1 stored as %2 came back as %3, not %4")
                            .arg(Id(v), s.text.value_or("(missing)"))
                            .arg(*back)
                            .arg(expected);
    }
    if (problems.isEmpty()) {
        QFile::remove(store);
        QFile::remove(store + ".broken");
    } else
        problems.prepend(QStringLiteral("seed %1 (store kept in %2):").arg(seed).arg(store));
    return problems;
}
