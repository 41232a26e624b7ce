#pragma once

#include <functional>
#include <string>
#include <system_error>

#include "game/data/ProfilesFile.h"

// The eight player slots, their selection and "profiles.xml" in the
// application data folder. Loaded on the loading thread, used on the main
// thread afterwards. The selected slot's state is gCurrentProfileState while
// this manager lives, and the manager made last is gProfileManager, through
// which the player screens reach it.
//
// Saving never loses a file: the text goes to a temporary file that replaces
// "profiles.xml" in one step, the previous file stays as "profiles.xml.bak",
// and a file that was damaged when it was read is first kept aside as
// "profiles.xml.damaged" (a free name of that form); when it cannot be kept,
// nothing is saved. Temporaries that a killed save left are removed under the
// folder's lock, which every save holds while its own temporary exists.
class ProfileManager {
public:
    // Told the selected player's name whenever the selection or that
    // player's name changes.
    using PlayerNameSetter = std::function<void(const std::string& name)>;
    // Told of every save that failed: the data folder and why.
    using SaveFailureHandler = std::function<void(const std::string& folder, const std::error_code& reason)>;

    explicit ProfileManager(PlayerNameSetter setPlayerName = {}, SaveFailureHandler saveFailed = {});
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Reads the file and selects the slot it names. When the file is damaged
    // or missing, the players it lost are taken from the backup where that
    // holds them whole, and each is named in the log. A missing file without
    // a backup (a first run) leaves eight free slots and no selection,
    // without a message.
    ProfilesFileState Load();
    // Writes every slot; false when nothing could be written, before the
    // file was read (what was never read is never written over) and while
    // read-only.
    bool Save();
    // A run that does not own the data folder only reads it: it neither
    // saves nor removes a slot's folder, so its stale copy of the players
    // never replaces what the owning run saved meanwhile.
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    // Frees every slot and drops the selection (at exit, after the last save);
    // nothing is saved afterwards until the file is read again.
    void Clear();

    // "<data folder>profiles.xml"; empty without a data folder.
    static std::string GetProfilesPath();
    // "<data folder><slot>/", created when missing; a negative slot means the
    // selected one. Empty for a slot that is not 0 to 7, or without a data
    // folder.
    std::string GetProfileFolder(int slot);

    // The selected slot's state, or none.
    ProfileState* GetCurrentState();
    void SetCurrentState(ProfileState* state);
    void SelectProfile(int slot);
    int GetSelectedSlot() const { return mData.selected; }
    const Profile& GetProfile(int slot) const;

    // Every slot's state in turn, free slots too.
    void ForEachState(const std::function<void(ProfileState& state)>& visit);

    // Whether a slot has no player, so that a new name has a place.
    bool HasFreeSlot() const { return FindFreeSlot() >= 0; }
    // A new player in the first free slot, selected; saved. False, with
    // nothing changed, when all eight slots are named: a player is cleared
    // only by the player's own Delete.
    bool CreateProfile(const std::string& name);
    // When the name differs from the slot's: the slot's folder goes, the name
    // is stored and the slot starts afresh (the empty name deletes the
    // player); saved. Nothing for a slot outside 0 to 7.
    void ResetProfile(int slot, const std::string& name);
    // The selected player's choice of timed or untimed play; saved.
    void ChooseMode(bool untimed);

private:
    // The first slot without a name; -1 when all are named.
    int FindFreeSlot() const;
    bool ResetSlot(int slot, const std::string& name);
    void DeleteSlotFolder(int slot);
    bool FindFreeDamagedName(std::string& name) const;

    ProfilesData mData;
    PlayerNameSetter mSetPlayerName;
    SaveFailureHandler mSaveFailed;
    bool mLoaded = false;
    bool mReadOnly = false;
    // The file read was damaged and has not been kept aside yet.
    bool mKeepLoadedFileAside = false;
};

// The program's player store, the one made last while it lives; none
// without one (the screens then save nothing).
extern ProfileManager* gProfileManager;
