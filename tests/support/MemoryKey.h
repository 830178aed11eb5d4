#pragma once
#include "core/ValueKey.h"

#include <QMap>

// A settings key held in memory, for rules tests: what the rules write there is what they would write
// to the store.
class MemoryKey final : public ValueKey {
public:
    bool ValueExists(const QString& name) const override { return Values.contains(name); }
    std::optional<int> ReadInteger(const QString& name) const override
    {
        const auto found = Values.constFind(name);
        if (found == Values.constEnd()) return std::nullopt;
        return *found;
    }
    void WriteInteger(const QString& name, int value) override { Values[name] = value; }

    QMap<QString, int> Values;
};
