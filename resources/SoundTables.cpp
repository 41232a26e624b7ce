/*
 * Three process-wide name tables, for sounds, voices and music, each a function-local static built
 * on its first call; each lookup asks its own table.
 */
#include "resources/SoundTables.h"

#include "platform/NeverDestroyed.h"

NameTable<int>& SoundTable()
{
    static platform::NeverDestroyed<NameTable<int>> table;
    return *table;
}

NameTable<int>& VoiceTable()
{
    static platform::NeverDestroyed<NameTable<int>> table;
    return *table;
}

NameTable<int>& MusicTable()
{
    static platform::NeverDestroyed<NameTable<int>> table;
    return *table;
}

int LookupSound(const std::string& name)
{
    return SoundTable().Lookup(name);
}

int LookupVoice(const std::string& name)
{
    return VoiceTable().Lookup(name);
}

int LookupMusic(const std::string& name)
{
    return MusicTable().Lookup(name);
}
