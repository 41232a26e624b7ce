/*
 * Keeps the player slots in memory and stores them in "profiles.xml" under the data folder. Load
 * resets the data, reads the file or its backup, marks a damaged file to be kept aside, and
 * selects the stored slot. Save refuses until Load has run, takes the folder lock, and replaces
 * the file through platform::ReplaceFile. The old copy is kept as the backup or under a damaged
 * name. Every change of selection goes through SelectProfile, which republishes
 * gCurrentProfileState and calls the name callback; Clear and the destructor unpublish it.
 */
#include "game/data/ProfileManager.h"

#include "app/Log.h"
#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"

#include <algorithm>

namespace {

constexpr int kDamagedNameTries = 100;
constexpr const char* kBackupSuffix = ".bak";

bool IsSlot(int slot)
{
    return slot >= 0 && slot < kProfileSlotCount;
}

// Returned for any slot outside the range, so GetProfile never indexes past the array; its default
// fields read as a free slot.
const Profile kFreeProfile;

// The application data folder with its final separator; empty when there is
// none, so nothing lands in the working folder.
std::string SaveFolder()
{
    std::string folder = GetAppDataFolder();
    // A folder that already ends in either separator does not get a second one.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

} // namespace

ProfileManager* gProfileManager = nullptr;

ProfileManager::ProfileManager(PlayerNameSetter setPlayerName, SaveFailureHandler saveFailed)
    : mSetPlayerName(std::move(setPlayerName)),
      mSaveFailed(std::move(saveFailed))
{
    gProfileManager = this;
}

ProfileManager::~ProfileManager()
{
    // Clears gCurrentProfileState, which would otherwise point into this manager's data.
    SetCurrentState(nullptr);
    // Only the registered manager clears the global, so destroying an older manager leaves the
    // newest one in place.
    if (gProfileManager == this)
        gProfileManager = nullptr;
}

ProfilesFileState ProfileManager::Load()
{
    mData = ProfilesData{};
    // Set even when nothing was read, so a later Save writes what this load produced, such as
    // fresh slots after a missing file.
    mLoaded = true;
    const std::string path = GetProfilesPath();
    if (path.empty()) {
        SelectProfile(-1);
        return ProfilesFileState::Missing;
    }
    ProfileSlots recovered;
    const ProfilesFileState state = ReadProfilesFileOrBackup(path, path + kBackupSuffix, mData, recovered);
    // Only a damaged file is kept aside; the flag stays set until a save succeeds.
    mKeepLoadedFileAside = state == ProfilesFileState::Damaged;
    const std::string shownPath = platform::ShownPath(path);
    if (mKeepLoadedFileAside)
        LogMessage("The profiles file " + shownPath + " is damaged; it will be kept aside at the next save", true);
    else if (state == ProfilesFileState::Missing && recovered.any())
        LogMessage("The profiles file " + shownPath + " is missing; its players are taken from " + shownPath +
                       kBackupSuffix,
                   true);
    for (int slot = 0; slot < kProfileSlotCount; ++slot)
        if (recovered[static_cast<size_t>(slot)])
            LogMessage(StrFormat("Recovered the player \"%s\" (slot %d) from %s%s", GetProfile(slot).name.c_str(),
                                 slot, shownPath.c_str(), kBackupSuffix),
                       true);
    // SelectProfile turns a stored selection outside the slot range into -1.
    SelectProfile(mData.selected);
    return state;
}

bool ProfileManager::FindFreeDamagedName(std::string& name) const
{
    const std::string base = GetProfilesPath() + ".damaged";
    for (int attempt = 0; attempt < kDamagedNameTries; ++attempt) {
        // Tries ".damaged", then ".damaged1" to ".damaged99"; returns false when all 100 names
        // exist.
        name = attempt == 0 ? base : base + std::to_string(attempt);
        if (!platform::FileExists(name))
            return true;
    }
    return false;
}

bool ProfileManager::Save()
{
    const std::string path = GetProfilesPath();
    // Players that were never read would be saved as none.
    if (!mLoaded || mReadOnly || path.empty())
        return false;
    // Made first so that the folder the lock and the file refer to exists.
    CreateFolders(SaveFolder());
    // Another run saving at once holds its temporary under this lock.
    const platform::FolderLock folderLock(platform::NativePath(SaveFolder()));
    if (folderLock.IsHeld())
        platform::RemoveStaleTemporaries(platform::NativePath(path));
    // Normally the old file becomes the ".bak". After a damaged load, FindFreeDamagedName
    // overwrites this with a ".damaged" name, so the damaged text does not replace the backup.
    std::string keptOldPath = path + kBackupSuffix;
    // When the damaged file finds no free name to be kept under, that is why.
    std::error_code error = std::make_error_code(std::errc::file_exists);
    // The && short-circuits: without a free damaged name ReplaceFile is not called, and error
    // keeps the file_exists code set above.
    const bool saved = (!mKeepLoadedFileAside || FindFreeDamagedName(keptOldPath))
                       && platform::ReplaceFile(path, WriteProfilesText(mData), keptOldPath, &error);
    if (!saved) {
        LogMessage("Could not save the profiles to " + platform::ShownPath(path) + ": " + error.message(), true);
        if (mSaveFailed)
            mSaveFailed(platform::NativePath(SaveFolder()), error);
        return false;
    }
    // The damaged file now has its own name, so later saves keep the old file as ".bak" again.
    mKeepLoadedFileAside = false;
    return true;
}

void ProfileManager::Clear()
{
    mData = ProfilesData{};
    // With mLoaded false, Save returns false until Load runs again.
    mLoaded = false;
    SetCurrentState(nullptr);
}

std::string ProfileManager::GetProfilesPath()
{
    const std::string folder = SaveFolder();
    return folder.empty() ? std::string() : folder + "profiles.xml";
}

std::string ProfileManager::GetProfileFolder(int slot)
{
    // With no selection the slot is -1, which fails the range test, so the result is empty.
    if (slot < 0)
        slot = mData.selected;
    const std::string dataFolder = SaveFolder();
    if (!IsSlot(slot) || dataFolder.empty())
        return {};
    const std::string folder = dataFolder + StrFormat("%d/", slot);
    // Every call makes sure the folder exists, so the caller can write into it at once.
    CreateFolders(folder);
    return folder;
}

ProfileState* ProfileManager::GetCurrentState()
{
    // The pointer goes into mData.profiles; Load and Clear replace mData, which is why they
    // republish or clear it.
    return IsSlot(mData.selected) ? &mData.profiles[static_cast<size_t>(mData.selected)].state : nullptr;
}

void ProfileManager::SetCurrentState(ProfileState* state)
{
    gCurrentProfileState = state;
}

void ProfileManager::SelectProfile(int slot)
{
    // Any slot outside the range, -1 included, becomes no selection.
    mData.selected = IsSlot(slot) ? slot : -1;
    SetCurrentState(GetCurrentState());
    // The name callback runs only when a slot is selected.
    if (gCurrentProfileState && mSetPlayerName)
        mSetPlayerName(GetProfile(slot).name);
}

const Profile& ProfileManager::GetProfile(int slot) const
{
    return IsSlot(slot) ? mData.profiles[static_cast<size_t>(slot)] : kFreeProfile;
}

void ProfileManager::ForEachState(const std::function<void(ProfileState& state)>& visit)
{
    for (Profile& profile : mData.profiles)
        visit(profile.state);
}

int ProfileManager::FindFreeSlot() const
{
    const auto free = std::find_if(mData.profiles.begin(), mData.profiles.end(),
                                   [](const Profile& profile) { return profile.name.empty(); });
    // With the names "a", "", "b", the result is slot 1.
    return free != mData.profiles.end() ? static_cast<int>(free - mData.profiles.begin()) : -1;
}

bool ProfileManager::CreateProfile(const std::string& name)
{
    const int slot = FindFreeSlot();
    if (slot < 0)
        return false;
    // Selecting first makes ResetSlot pass the new name to the callback; SelectProfile itself
    // reports the slot's still empty name.
    SelectProfile(slot);
    ResetSlot(slot, name);
    // The result of Save is not checked, so the player exists in memory even when writing failed.
    Save();
    return true;
}

void ProfileManager::ResetProfile(int slot, const std::string& name)
{
    if (IsSlot(slot) && ResetSlot(slot, name))
        Save();
}

void ProfileManager::ChooseMode(bool untimed)
{
    ProfileState* state = GetCurrentState();
    if (!state)
        return;
    state->untimed = untimed;
    state->chosenMode = true;
    Save();
}

bool ProfileManager::ResetSlot(int slot, const std::string& name)
{
    Profile& profile = mData.profiles[static_cast<size_t>(slot)];
    // The same name, including the empty name on a free slot, changes nothing and skips both the
    // folder removal and the save.
    if (name == profile.name)
        return false;
    // The slot's old files are removed before the new player takes the slot.
    DeleteSlotFolder(slot);
    profile.name = name;
    profile.state = ProfileState{};
    if (slot == mData.selected && mSetPlayerName)
        mSetPlayerName(name);
    return true;
}

// Only "<data folder><slot>" itself goes: the path is made from the slot
// number alone, and the tree removal refuses a folder that is a link and
// never follows links inside it.
void ProfileManager::DeleteSlotFolder(int slot)
{
    const std::string dataFolder = SaveFolder();
    // Nothing is removed while read-only or without a data folder.
    if (!dataFolder.empty() && IsSlot(slot) && !mReadOnly)
        DeleteFolderTree(dataFolder + StrFormat("%d", slot));
}
