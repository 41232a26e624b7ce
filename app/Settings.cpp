#include "app/ZanduAppBase.h"

#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include <cmath>

namespace {

constexpr const char* kRuntimeErrorValue = "Vero3D\\RuntimeError";

// Rounded, not truncated: a stored 29 reads as 0.29, which is 28.999... x 100,
// and must not come back as 28 at every exit.
int Percent(double volume)
{
    return static_cast<int>(std::lround(volume * 100));
}

} // namespace

void ZanduAppBase::OpenSettingsStore()
{
    if (mSettingsStore)
        return;
    const std::string folder = platform::GetUserConfigFolder(mCompanyName, mProductName);
    if (!folder.empty())
        mSettingsStore = std::make_unique<platform::SettingsStore>(folder);
}

std::string ZanduAppBase::RegistryKeyPath() const
{
    return mRegistryRoot + mRegistryKey;
}

bool ZanduAppBase::RegistryWriteInteger(const std::string& name, int value)
{
    return !mRegistryKey.empty() && mSettingsStore &&
           mSettingsStore->WriteDWord(RegistryKeyPath(), name, static_cast<uint32_t>(value));
}

bool ZanduAppBase::RegistryWriteBoolean(const std::string& name, bool value)
{
    return RegistryWriteInteger(name, value ? 1 : 0);
}

bool ZanduAppBase::RegistryWriteString(const std::string& name, const std::string& value)
{
    return !mRegistryKey.empty() && mSettingsStore && mSettingsStore->WriteString(RegistryKeyPath(), name, value);
}

bool ZanduAppBase::RegistryReadInteger(const std::string& name, int& value)
{
    uint32_t stored = 0;
    if (mRegistryKey.empty() || !mSettingsStore || !mSettingsStore->ReadDWord(RegistryKeyPath(), name, stored))
        return false;
    value = static_cast<int>(stored);
    return true;
}

bool ZanduAppBase::RegistryReadBoolean(const std::string& name, bool& value)
{
    int stored = 0;
    if (!RegistryReadInteger(name, stored))
        return false;
    value = stored != 0;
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
    if (RegistryReadInteger("MusicVolume", value))
        mMusicVolume = value / 100.0;
    if (RegistryReadInteger("SfxVolume", value))
        mSfxVolume = value / 100.0;
    RegistryReadInteger("Muted", mMuteCount);
    RegistryReadInteger("MouseSpeed", mMouseSpeed);
    if (RegistryReadInteger("ScreenMode", value))
        mWindowed = value == 0;
    if (RegistryReadInteger("StretchFullscreen", value))
        mStretchFullscreen = value == 1;
    RegistryReadInteger("PreferredX", mPreferredX);
    RegistryReadInteger("PreferredY", mPreferredY);
    if (RegistryReadInteger("CustomCursors", value))
        EnableCustomCursors(value != 0);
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
    RegistryWriteInteger("MusicVolume", Percent(mMusicVolume));
    RegistryWriteInteger("SfxVolume", Percent(mSfxVolume));
    // Only the player's own mute is kept; one caused by losing the focus is not.
    RegistryWriteBoolean("Muted", mMuteCount - mAutoMuteCount > 0);
    RegistryWriteInteger("MouseSpeed", mMouseSpeed);
    RegistryWriteInteger("ScreenMode", mWindowed ? 0 : 1);
    RegistryWriteBoolean("StretchFullscreen", mStretchFullscreen);
    RegistryWriteInteger("PreferredX", mPreferredX);
    RegistryWriteInteger("PreferredY", mPreferredY);
    RegistryWriteBoolean("CustomCursors", mCustomCursors);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
}

void ZanduAppBase::RecordRuntimeError(const std::string& text)
{
    RegistryWriteString(kRuntimeErrorValue, text);
}
