#include "game/data/ProfilesFile.h"

#include <algorithm>

#include "app/StringUtils.h"
#include "platform/FileSystem.h"
#include "resources/Parser.h"

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kCentisecondsPerMinute = 6000;

// The reader takes a "/" that ends a tag's last value for the end of an empty
// element, so a name ending in one is followed by one more attribute.
std::string WriteProfileStart(const Profile& profile, int slot)
{
    std::string text = "<profile name=\"" + XmlEncodeString(profile.name) + "\"";
    if (!profile.name.empty() && profile.name.back() == '/')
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
    explicit ProfilesReader(ProfilesData& data)
        : mData(data)
    {
    }

    bool SawEnd() const { return mSawEnd; }

protected:
    void OnElement(const std::string& tag) override
    {
        const XMLSection& parent = CurrentElement().section;
        if (tag == "profiles" && parent.IsEmpty())
            mData.selected = GetIntAttribute("selected");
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
        if (tag == "profiles" && CurrentElement().section == "profiles")
            mSawEnd = true;
    }

private:
    // A profile past the last slot has nowhere to go.
    void StartProfile()
    {
        ++mSlotCounter;
        mProfile = mSlotCounter < kProfileSlotCount ? &mData.profiles[static_cast<size_t>(mSlotCounter)] : nullptr;
        if (mProfile)
            mProfile->name = GetAttribute("name");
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
};

bool IsNamedSlot(const ProfilesData& data, int slot)
{
    return slot >= 0 && slot < kProfileSlotCount && !data.profiles[static_cast<size_t>(slot)].name.empty();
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
    if (!platform::FileExists(path))
        return ProfilesFileState::Missing;
    ProfilesReader reader(data);
    const bool read = reader.ParseXMLFile(path);
    if (!IsNamedSlot(data, data.selected))
        data.selected = -1;
    return read && reader.SawEnd() ? ProfilesFileState::Whole : ProfilesFileState::Damaged;
}
