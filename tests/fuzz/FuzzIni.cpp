#include "shell/IniFile.h"

#include <cstddef>
#include <cstdint>

// The old settings file as the migration reads it: every lookup the migration makes, on any bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const IniFile ini = IniFile::FromText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const char* section : {"Pikotto", "Crondike", "pikotto", ""}) {
        ini.HasSection(section);
        for (const char* key : {"Form_Left", "End0", "MIDISwitch", "ce_Red", "NumOfTurnCard", ""}) {
            const auto text = ini.ReadString(section, key);
            if (text && text->size() > IniFile::kMaxValueLength) __builtin_trap();
            ini.ReadInteger(section, key, -2222);
            ini.ReadBool(section, key, true);
        }
    }
    return 0;
}
