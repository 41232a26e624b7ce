#include "app/ZanduAppBase.h"

#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include "platform/PointerSpeed.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kRuntimeErrorValue = "Vero3D\\RuntimeError";

// The numbers each setting may hold; anything else in the file is damaged.
struct StoredRange {
    int low;
    int high;

    int Clamp(int value) const { return std::clamp(value, low, high); }
};

constexpr StoredRange kPercentRange{0, 100};
constexpr StoredRange kFlagRange{0, 1};
// 0 is "not chosen yet": the window chooses it.
constexpr StoredRange kMouseSpeedRange{0, platform::kMaxPointerSpeed};
// The X protocol's coordinates are 16-bit.
constexpr StoredRange kWindowCoordinateRange{-32768, 32767};

// Rounded, not truncated: a stored 29 reads as 0.29, which is 28.999... x 100,
// and must not come back as 28 at every exit.
int Percent(double volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
}

} // namespace

void ZanduAppBase::OpenSettingsStore()
{
    if (mSettingsStore)
        return;
    std::string folder = platform::GetUserConfigFolder(mCompanyName, mProductName);
    // A folder that cannot be made is still where the settings belong: the
    // writes there then say why nothing is kept.
    if (folder.empty())
        folder = platform::UserConfigFolderPath(mCompanyName, mProductName);
    if (!folder.empty())
        mSettingsStore = std::make_unique<platform::SettingsStore>(folder);
}

std::string ZanduAppBase::RegistryKeyPath() const
{
    return mRegistryRoot + mRegistryKey;
}

bool ZanduAppBase::CheckSettingWritten(bool written, const std::error_code& error)
{
    if (!written)
        mPlayerNotices.ReportSaveFailure(mSettingsStore->FilePath().parent_path().string(), error);
    return written;
}

bool ZanduAppBase::RegistryWriteInteger(const std::string& name, int value)
{
    if (mRegistryKey.empty() || !mSettingsStore)
        return false;
    std::error_code error;
    return CheckSettingWritten(
        mSettingsStore->WriteDWord(RegistryKeyPath(), name, static_cast<uint32_t>(value), &error), error);
}

bool ZanduAppBase::RegistryWriteBoolean(const std::string& name, bool value)
{
    return RegistryWriteInteger(name, value ? 1 : 0);
}

bool ZanduAppBase::RegistryWriteString(const std::string& name, const std::string& value)
{
    if (mRegistryKey.empty() || !mSettingsStore)
        return false;
    std::error_code error;
    return CheckSettingWritten(mSettingsStore->WriteString(RegistryKeyPath(), name, value, &error), error);
}

bool ZanduAppBase::RegistryWritePercent(const std::string& name, double volume)
{
    return RegistryWriteInteger(name, Percent(volume));
}

bool ZanduAppBase::RegistryReadInteger(const std::string& name, int& value)
{
    uint32_t stored = 0;
    if (mRegistryKey.empty() || !mSettingsStore || !mSettingsStore->ReadDWord(RegistryKeyPath(), name, stored))
        return false;
    value = static_cast<int>(stored);
    return true;
}

bool ZanduAppBase::RegistryReadInteger(const std::string& name, int& value, int low, int high)
{
    int stored = 0;
    if (!RegistryReadInteger(name, stored) || stored < low || stored > high)
        return false;
    value = stored;
    return true;
}

bool ZanduAppBase::RegistryReadBoolean(const std::string& name, bool& value)
{
    int stored = 0;
    if (!RegistryReadInteger(name, stored, kFlagRange.low, kFlagRange.high))
        return false;
    value = stored != 0;
    return true;
}

bool ZanduAppBase::RegistryReadPercent(const std::string& name, double& volume)
{
    int percent = 0;
    if (!RegistryReadInteger(name, percent, kPercentRange.low, kPercentRange.high))
        return false;
    volume = percent / 100.0;
    return true;
}

void ZanduAppBase::ReadFromRegistry()
{
    mReadRegistry = true;
    if (mRegistryKey.empty())
        return;
    OpenSettingsStore();
    int value = 0;
    RegistryReadInteger("DataVersion", mDataVersion);
    RegistryReadPercent("MusicVolume", mMusicVolume);
    RegistryReadPercent("SfxVolume", mSfxVolume);
    // Only the player's own mute is stored, so it is one mute at most.
    RegistryReadInteger("Muted", mMuteCount, kFlagRange.low, kFlagRange.high);
    RegistryReadInteger("MouseSpeed", mMouseSpeed, kMouseSpeedRange.low, kMouseSpeedRange.high);
    if (RegistryReadInteger("ScreenMode", value, kFlagRange.low, kFlagRange.high))
        mWindowed = value == 0;
    RegistryReadBoolean("StretchFullscreen", mStretchFullscreen);
    RegistryReadInteger("PreferredX", mPreferredX, kWindowCoordinateRange.low, kWindowCoordinateRange.high);
    RegistryReadInteger("PreferredY", mPreferredY, kWindowCoordinateRange.low, kWindowCoordinateRange.high);
    bool customCursors = false;
    if (RegistryReadBoolean("CustomCursors", customCursors))
        EnableCustomCursors(customCursors);
    RegistryReadBoolean("WaitForVSync", mWaitForVSync);
    // Stays 1 until a clean exit writes 0, so a run that crashed leaves it 1.
    if (!mScreenSaverMode)
        RegistryWriteInteger("InProgress", 1);
}

void ZanduAppBase::WriteToRegistry()
{
    if (mScreenSaverMode)
        return;
    RegistryWriteInteger("DataVersion", mDataVersion);
    RegistryWritePercent("MusicVolume", mMusicVolume);
    RegistryWritePercent("SfxVolume", mSfxVolume);
    // Only the player's own mute is kept; one caused by losing the focus is not.
    RegistryWriteBoolean("Muted", mMuteCount - mAutoMuteCount > 0);
    RegistryWriteInteger("MouseSpeed", kMouseSpeedRange.Clamp(mMouseSpeed));
    RegistryWriteInteger("ScreenMode", mWindowed ? 0 : 1);
    RegistryWriteBoolean("StretchFullscreen", mStretchFullscreen);
    RegistryWriteInteger("PreferredX", kWindowCoordinateRange.Clamp(mPreferredX));
    RegistryWriteInteger("PreferredY", kWindowCoordinateRange.Clamp(mPreferredY));
    RegistryWriteBoolean("CustomCursors", mCustomCursors);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
}

void ZanduAppBase::RecordRuntimeError(const std::string& text)
{
    RegistryWriteString(kRuntimeErrorValue, text);
}
