#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

// Broken settings stores and what the program must make of them. A store is generated from a seed:
// every value the program reads is missing, well-formed, ill-typed (text, fractions, hex, numbers
// beyond 32 bits), out of range, negative or huge, its key and value names in odd letter case, the
// Cribbage ranking sometimes no permutation and the Gin Rummy habits naming no card; in half the stores
// lines that are no line of a store stand among the good ones (quotes, NUL bytes, binary, @Variant(
// values, a second value of a name), or the whole file has a binary prefix, a BOM or is UTF-16. One run starts
// the launcher, shows and closes every game window and the dealer choice, and closes the launcher;
// then each value must read back as what the program documents for it (the stored value where it is
// valid, else the default an empty store gives) and the store must be complete again.
class CorruptStoreRun {
public:
    // Runs the program once over an empty store in `folder` to learn the defaults. A QApplication
    // must exist; the screen is fixed at 1024 x 768 meanwhile.
    explicit CorruptStoreRun(const QString& folder);

    // Generates the store of `seed`, runs the program over it and returns what was wrong (empty: all well).
    QStringList Check(std::uint32_t seed);

private:
    QString folder_;
    std::map<QString, int> defaults_; // what an empty store's run wrote, by key and value name
    QStringList defaultsProblems_;
};
