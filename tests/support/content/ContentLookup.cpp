/*
 * Checks asked names against the game's loaded catalogues and collects the names their lookups
 * missed. IsInContent picks the catalogue by kind, and MissingFrom runs it once for each kind and
 * name. MissedLookups gathers the miss records each table keeps, and ClearMissedLookups empties
 * them. A test therefore clears them, plays, then reads them. The answers go by what is loaded at
 * the time of asking.
 */
#include "tests/support/content/ContentLookup.h"

#include <set>
#include <string>

#include "animation/AnimationTable.h"
#include "game/GameDataCheck.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/PakClient.h"
#include "resources/SoundTables.h"

namespace {

template <typename Value>
bool HoldsLoaded(const NameTable<Value>& table, const std::string& name, const Value& failed)
{
    // A name that is defined but holds the failed value counts as absent, for example a null image
    // pointer. So does a Find that comes back empty.
    return table.IsDefined(name) && table.Find(name).value_or(failed) != failed;
}

template <typename Value>
void AddMisses(const NameTable<Value>& table, NameKind kind, const char* catalogue, std::vector<AskedName>& names)
{
    // Each missed name becomes one entry whose asker names the catalogue, as in "a lookup in the
    // images".
    for (const std::string& name : table.MissedNames())
        names.push_back({kind, name, std::string("a lookup in the ") + catalogue});
}

} // namespace

bool IsInContent(const AskedName& asked)
{
    const std::string& name = asked.name;
    switch (asked.kind) {
    case NameKind::Image:
        return HoldsLoaded(ImageTable(), name, std::shared_ptr<Image>());
    case NameKind::Sound:
        // -1 is taken as the stored value of a sound that did not load.
        return HoldsLoaded(SoundTable(), name, -1);
    case NameKind::Music:
        // Songs load through the music module, which a check need not run.
        return MusicTable().IsDefined(name);
    case NameKind::Text:
        return StringTable().IsDefined(name);
    case NameKind::Script:
        return IsAnimationDefined(name);
    case NameKind::Font:
        return HoldsLoaded(FontTable(), name, std::shared_ptr<Font>());
    case NameKind::Int:
        return IntConstantTable().IsDefined(name);
    case NameKind::Real:
        return FloatConstantTable().IsDefined(name);
    case NameKind::Color:
        return ColorConstantTable().IsDefined(name);
    // Features and files are not looked up in a name table. They go through the play field's own
    // check and through the data folder.
    case NameKind::Feature:
        return IsKnownFeature(name);
    case NameKind::File:
        return DataFileExists(name);
    }
    // Reached only for a kind value outside the enum's members.
    return false;
}

std::vector<AskedName> MissingFrom(const std::vector<AskedName>& asked)
{
    std::vector<AskedName> missing;
    std::set<std::string> seen;
    // The key is kind and name, so "image x" and "text x" are both checked. A repeat of either,
    // even from another asker, is skipped, and the first asker stays.
    for (const AskedName& name : asked)
        if (seen.insert(name.KindAndName()).second && !IsInContent(name))
            missing.push_back(name);
    return missing;
}

std::vector<AskedName> MissedLookups()
{
    std::vector<AskedName> names;
    AddMisses(ImageTable(), NameKind::Image, "images", names);
    AddMisses(SoundTable(), NameKind::Sound, "sounds", names);
    AddMisses(MusicTable(), NameKind::Music, "music", names);
    AddMisses(StringTable(), NameKind::Text, "texts", names);
    AddMisses(FontTable(), NameKind::Font, "fonts", names);
    AddMisses(IntConstantTable(), NameKind::Int, "int constants", names);
    AddMisses(FloatConstantTable(), NameKind::Real, "real constants", names);
    AddMisses(ColorConstantTable(), NameKind::Color, "colour constants", names);
    // Script misses come from the global animation table and are added here directly, with an
    // asker worded the same way as the others.
    for (const std::string& name : GlobalAnimationTable().MissedNames())
        names.push_back({NameKind::Script, name, "a lookup in the scripts"});
    return names;
}

void ClearMissedLookups()
{
    // Clears every record MissedLookups reads, so the next read covers only lookups made from now
    // on.
    ImageTable().ClearMissedNames();
    SoundTable().ClearMissedNames();
    MusicTable().ClearMissedNames();
    StringTable().ClearMissedNames();
    FontTable().ClearMissedNames();
    IntConstantTable().ClearMissedNames();
    FloatConstantTable().ClearMissedNames();
    ColorConstantTable().ClearMissedNames();
    GlobalAnimationTable().ClearMissedNames();
}
