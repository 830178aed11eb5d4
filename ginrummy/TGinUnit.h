#pragma once
#include "platform/SettingsStore.h"

#include <optional>

// The learned-discard store: one key whose values are named by a hand pattern and hold the CardCode
// the human discarded from a hand of that pattern. The key stays open for the life of the unit, which
// the Gin Rummy window owns; the human player writes it and the doppelganger reads it, through Learned.
class TGinUnit {
public:
    static constexpr const char* kKeyPath = "Software\\Tamaq\\Pikotto\\GinRami";

    TGinUnit() : Registry(SettingsKey::Open(kKeyPath, true)) {}

    // None when the store could not be opened: then nothing is learned.
    ValueKey* Learned() { return Registry ? &*Registry : nullptr; }

    std::optional<SettingsKey> Registry;
};
