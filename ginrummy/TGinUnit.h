#pragma once
#include "platform/SettingsStore.h"

#include <optional>

// The learned-discard store: one key whose values are named by a hand pattern and hold the CardCode
// the human discarded from a hand of that pattern. The key stays open for the life of the unit, which
// the Gin Rummy window owns; the human player writes it and the doppelganger reads it.
class TGinUnit {
public:
    static constexpr const char* kKeyPath = "Software\\Tamaq\\Pikotto\\GinRami";

    TGinUnit() : Registry(SettingsKey::Open(kKeyPath, true)) {}

    std::optional<SettingsKey> Registry;
};
