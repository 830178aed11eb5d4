#pragma once
#include <QString>
#include <optional>

// A key of named 32-bit integers kept between runs, as the rules see the settings store: the window
// opens the key and hands it in, so the rules learn without knowing where the values are kept.
class ValueKey {
public:
    virtual ~ValueKey() = default;
    virtual bool ValueExists(const QString& name) const = 0;
    // A value that is missing, or is not a 32-bit integer, reads as absent.
    virtual std::optional<int> ReadInteger(const QString& name) const = 0;
    virtual void WriteInteger(const QString& name, int value) = 0;

protected:
    ValueKey() = default;
    ValueKey(const ValueKey&) = default;
    ValueKey& operator=(const ValueKey&) = default;
};
