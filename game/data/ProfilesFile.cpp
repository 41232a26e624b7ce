#include "game/data/ProfilesFile.h"

#include <algorithm>
#include <optional>

#include "app/StringUtils.h"
#include "platform/FileSystem.h"
#include "platform/PercentCoding.h"
#include "resources/Parser.h"

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kCentisecondsPerMinute = 6000;

// The reader drops every "=" in a tag, also inside quotes, and knows no
// character references; a name holding one is also written where "=" and
// "%" are percent-encoded, and read from there.
constexpr const char* kEncodedNameAttribute = "encoded-name";

bool IsReservedInEncodedName(unsigned char byte)
{
    return byte == '=' || byte == '%';
}

bool NeedsEncodedName(const std::string& name)
{
    return name.find('=') != std::string::npos;
}

// The reader takes a "/" that ends a tag's last value for the end of an empty
// element, so a name ending in one is followed by one more attribute.
std::string WriteProfileStart(const Profile& profile, int slot)
{
    const std::string& name = profile.name;
    std::string text = "<profile name=\"" + XmlEncodeString(name) + "\"";
    if (NeedsEncodedName(name))
        text += StrFormat(" %s=\"", kEncodedNameAttribute) +
                XmlEncodeString(platform::PercentEncode(name, IsReservedInEncodedName)) + "\"";
    if (!name.empty() && name.back() == '/')
        text += StrFormat(" slot=\"%d\"", slot);
    return text + ">";
}

std::string WriteState(const ProfileState& state)
{
    std::string text = StrFormat("<state last-level=\"%d\" untimed=\"%d\" chosen-mode=\"%d\" ", state.lastLevel,
                                 state.untimed ? 1 : 0, state.chosenMode ? 1 : 0);
    text += WritePlayTime(state.playTime) + ">";
    for (const auto& [level, result] : state.levelStates)
        text += StrFormat("<level number=\"%d\" state=\"%d\"/>", level, result);
    for (const auto& [name, stat] : state.stats)
        text += "<achievement name=\"" + XmlEncodeString(name) +
                StrFormat("\" tally=\"%d\" level=\"%d\"/>", stat.tally, stat.medalLevel);
    return text + "</state>";
}

class ProfilesReader : public Parser {
public:
    // A damaged file is the player manager's to tell: it keeps what it can.
    explicit ProfilesReader(ProfilesData& data)
        : mData(data)
    {
        LeaveErrorsUnreported();
    }

    bool SawEnd() const { return mSawEnd; }
    bool SawList() const { return mSawList; }
    const ProfileSlots& ClosedSlots() const { return mClosedSlots; }

protected:
    void OnElement(const std::string& tag) override
    {
        const XMLSection& parent = CurrentElement().section;
        if (tag == "profiles" && parent.IsEmpty())
            ReadList();
        else if (tag == "profile" && parent == "profiles")
            StartProfile();
        else if (!mProfile)
            return;
        else if (tag == "state" && parent == "profiles/profile")
            ReadState(mProfile->state);
        else if (tag == "level" && parent == "profiles/profile/state")
            ReadLevel(mProfile->state);
        else if (tag == "achievement" && parent == "profiles/profile/state")
            ReadAchievement(mProfile->state);
    }

    void OnElementEnd(const std::string& tag) override
    {
        // An end tag's section still holds the element it closes.
        const XMLSection& section = CurrentElement().section;
        if (tag == "profiles" && section == "profiles")
            mSawEnd = true;
        else if (tag == "profile" && section == "profiles/profile" && mProfile)
            mClosedSlots.set(static_cast<size_t>(mSlotCounter));
    }

private:
    void ReadList()
    {
        mData.selected = GetIntAttribute("selected");
        mSawList = true;
    }

    // A profile past the last slot has nowhere to go.
    void StartProfile()
    {
        ++mSlotCounter;
        mProfile = mSlotCounter < kProfileSlotCount ? &mData.profiles[static_cast<size_t>(mSlotCounter)] : nullptr;
        if (mProfile)
            mProfile->name = ReadName();
    }

    // The encoded name only in the form the writer gives it.
    std::string ReadName() const
    {
        if (HasAttribute(kEncodedNameAttribute)) {
            std::optional<std::string> name =
                platform::PercentDecode(GetAttribute(kEncodedNameAttribute), IsReservedInEncodedName);
            if (name && NeedsEncodedName(*name))
                return *name;
        }
        return GetAttribute("name");
    }

    void ReadState(ProfileState& state) const
    {
        state.lastLevel = std::max(GetIntAttribute("last-level"), 0);
        state.untimed = GetBoolAttribute("untimed");
        state.chosenMode = GetBoolAttribute("chosen-mode");
        PlayTime& time = state.playTime;
        time.started = GetIntAttribute("started") != 0;
        time.hours = std::max(GetIntAttribute("hours"), 0);
        time.minutes = std::clamp(GetIntAttribute("minutes"), 0, kMinutesPerHour - 1);
        time.centiseconds = std::clamp(GetIntAttribute("centiseconds"), 0, kCentisecondsPerMinute - 1);
    }

    void ReadLevel(ProfileState& state) const
    {
        const int level = GetIntAttribute("number");
        if (level >= 0)
            state.levelStates[level] = std::clamp(GetIntAttribute("state"), kLevelNotDone, kLevelDoneExpert);
    }

    void ReadAchievement(ProfileState& state) const
    {
        state.stats[GetAttribute("name")] = ProfileStat{std::max(GetIntAttribute("tally"), 0),
                                                        std::clamp(GetIntAttribute("level"), 0, kTopMedalLevel), false};
    }

    ProfilesData& mData;
    Profile* mProfile = nullptr;
    int mSlotCounter = -1;
    bool mSawEnd = false;
    bool mSawList = false;
    ProfileSlots mClosedSlots;
};

bool IsNamedSlot(const ProfilesData& data, int slot)
{
    return slot >= 0 && slot < kProfileSlotCount && !data.profiles[static_cast<size_t>(slot)].name.empty();
}

struct FileRead {
    ProfilesFileState state = ProfilesFileState::Missing;
    // Every slot of a file read whole: it says the ones it lacks are free.
    ProfileSlots wholeSlots;
    bool sawList = false; // the file gave a selection
};

// The file's contents as they stand; its selection is not checked.
FileRead ReadFile(const std::string& path, ProfilesData& data)
{
    FileRead read;
    if (!platform::FileExists(path))
        return read;
    ProfilesReader reader(data);
    const bool parsed = reader.ParseXMLFile(path);
    read.sawList = reader.SawList();
    if (parsed && reader.SawEnd()) {
        read.state = ProfilesFileState::Whole;
        read.wholeSlots.set();
    } else {
        read.state = ProfilesFileState::Damaged;
        read.wholeSlots = reader.ClosedSlots();
    }
    return read;
}

void DropSelectionOfFreeSlot(ProfilesData& data)
{
    if (!IsNamedSlot(data, data.selected))
        data.selected = -1;
}

// Slots the damaged or missing file did not hold whole, taken from the
// backup where it holds them whole; the answer is those that got a player.
ProfileSlots TakeFromBackup(const FileRead& read, ProfilesData& data, const std::string& backupPath)
{
    ProfilesData backup;
    const FileRead backupRead = ReadFile(backupPath, backup);
    ProfileSlots recovered;
    for (size_t slot = 0; slot < kProfileSlotCount; ++slot) {
        const Profile& kept = backup.profiles[slot];
        Profile& profile = data.profiles[slot];
        if (read.wholeSlots[slot] || !backupRead.wholeSlots[slot] || (kept.name.empty() && !profile.name.empty()))
            continue;
        profile = kept;
        recovered[slot] = !kept.name.empty();
    }
    if (!read.sawList)
        data.selected = backup.selected;
    return recovered;
}

} // namespace

std::string WriteProfilesText(const ProfilesData& data)
{
    std::string text = StrFormat("<profiles selected=\"%d\">", data.selected);
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        const Profile& profile = data.profiles[static_cast<size_t>(slot)];
        text += WriteProfileStart(profile, slot) + WriteState(profile.state) + "</profile>";
    }
    return text + "</profiles>";
}

ProfilesFileState ReadProfilesFile(const std::string& path, ProfilesData& data)
{
    const FileRead read = ReadFile(path, data);
    DropSelectionOfFreeSlot(data);
    return read.state;
}

ProfilesFileState ReadProfilesFileOrBackup(const std::string& path, const std::string& backupPath,
                                           ProfilesData& data, ProfileSlots& recovered)
{
    const FileRead read = ReadFile(path, data);
    recovered.reset();
    if (read.state != ProfilesFileState::Whole)
        recovered = TakeFromBackup(read, data, backupPath);
    DropSelectionOfFreeSlot(data);
    return read.state;
}
