/*
 * Reads "config.xml" through the parser's OnElement callback into the referenced data version and
 * title and into the global cursor hot spot table. When the version changes, it empties the data
 * folder of everything but the players' progress.
 */
#include "resources/ConfigStats.h"

#include "app/PathUtils.h"
#include "platform/FileSystem.h"
#include "platform/NeverDestroyed.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kProfileSlots = 8;
constexpr std::string_view kProfilesFile = "profiles.xml";

bool IsDigits(std::string_view text)
{
    // An empty text counts as digits, so "profiles.xml.damaged" is kept along with
    // "profiles.xml.damaged3".
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The profiles file, its backup, the damaged copies kept aside
// ("profiles.xml.damaged", "profiles.xml.damaged1"...) and the slot folders.
bool IsPlayerProgress(const platform::FoundFile& file)
{
    if (file.isFolder)
        return file.name.size() == 1 && file.name[0] >= '0' && file.name[0] < '0' + kProfileSlots;
    std::string_view name = file.name;
    if (!name.starts_with(kProfilesFile))
        return false;
    name.remove_prefix(kProfilesFile.size());
    constexpr std::string_view kDamaged = ".damaged";
    return name.empty() || name == ".bak" || (name.starts_with(kDamaged) && IsDigits(name.substr(kDamaged.size())));
}

} // namespace

NameTable<CursorHotSpot>& CursorHotSpotTable()
{
    static platform::NeverDestroyed<NameTable<CursorHotSpot>> table;
    return *table;
}

void ClearCachedData(const std::string& appDataFolder)
{
    // This check comes first because back() on an empty string is undefined; an empty folder name
    // clears nothing.
    if (appDataFolder.empty())
        return;
    // A separator is added when missing: "data" becomes "data/", while "data\\" stays as it is.
    std::string folder = appDataFolder.back() == '/' || appDataFolder.back() == '\\' ? appDataFolder
                                                                                     : appDataFolder + "/";
    for (const platform::FoundFile& file : platform::FindFiles(folder + "*")) {
        if (IsPlayerProgress(file))
            continue;
        std::string path = folder + file.name;
        // DeleteFolderTree refuses a link to a folder; the link itself then
        // goes as a file, and what it points to is left alone.
        if (!file.isFolder || !DeleteFolderTree(path))
            platform::RemoveFile(path);
    }
}

ConfigStats::ConfigStats(int& dataVersion, std::string& title, bool ownsDataFolder)
    : mDataVersion(dataVersion), mTitle(title), mOwnsDataFolder(ownsDataFolder)
{
    LoadPropertiesFile("config.xml");
}

void ConfigStats::OnElement(const std::string& tag)
{
    if (tag == "config") {
        // A config tag without a version changes nothing.
        if (!HasAttribute("version"))
            return;
        int version = GetIntAttribute("version");
        if (version != mDataVersion && mOwnsDataFolder) {
            // The folder is cleared before mDataVersion takes the new value, so the stored version
            // changes only in a run that cleared the folder.
            ClearCachedData(GetAppDataFolder());
            mDataVersion = version;
        }
    } else if (tag == "title") {
        mTitle = GetAttribute("name");
    } else if (tag == "cursor") {
        CursorHotSpotTable().Set(GetAttribute("name"), CursorHotSpot{GetIntAttribute("x"), GetIntAttribute("y")});
    }
}
