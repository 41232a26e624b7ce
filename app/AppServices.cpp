/*
 * Implements the application base's sound, image, URL and crash-report services. It creates the
 * audio device, effects manager and music player, keeps the music and effects volumes with a
 * nesting mute count, and plays samples by id. It also loads image files into renderer textures,
 * opens URLs with a pending flag that the success and failure handlers clear, and builds the
 * header of a crash report.
 */
#include "app/ZanduAppBase.h"

#include "app/CrashReportInfo.h"
#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "audio/BassMusicInterface.h"
#include "audio/DSoundManager.h"
#include "graphics/Image.h"
#include "graphics/ImageFileLoader.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "resources/SoundTables.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// A page the program wrote itself: an ".html" file inside its data folder.
// Nothing else on the disk is handed to the desktop's opener.
bool IsOwnPage(const std::string& path)
{
    std::error_code error;
    // Both paths are made canonical, resolving links and "..", so a path cannot appear to lie
    // inside the folder while leading outside it.
    const std::filesystem::path page = std::filesystem::canonical(platform::NativePath(path), error);
    if (error || page.extension() != ".html" || !std::filesystem::is_regular_file(page, error))
        return false;
    const std::filesystem::path folder = std::filesystem::canonical(platform::NativePath(GetAppDataFolder()), error);
    if (error)
        return false;
    // The page is inside when all of the folder's components match the page's leading ones.
    // Components are compared whole: for folder /a/b, /a/b/c.html passes and /a/bc.html fails.
    const auto [folderEnd, pageAt] = std::mismatch(folder.begin(), folder.end(), page.begin(), page.end());
    return folderEnd == folder.end();
}

} // namespace

void ZanduAppBase::CreateSoundAndMusic()
{
    // The device and sound manager are created once. The music interface is replaced on every
    // call.
    if (!mSoundManager) {
        mAudioDevice = std::make_unique<platform::AudioDevice>(platform::kEffectsFramesPerPull);
        mSoundManager = std::make_unique<DSoundManager>(&mAudioDevice->Mixer());
    }
    // Reapplying the stored volumes starts the new objects at the saved levels and mute state.
    SetSfxVolume(mSfxVolume);
    mMusicInterface = CreateMusicInterface();
    SetMusicVolume(mMusicVolume);
}

std::unique_ptr<MusicInterface> ZanduAppBase::CreateMusicInterface()
{
    return std::make_unique<BassMusicInterface>(MusicModulePath(), GetMasterVolume());
}

std::string ZanduAppBase::MusicModulePath() const
{
    // The music module is looked for beside the program file.
    return (std::filesystem::path(mProgramPath).parent_path() / kMusicModuleFileName).string();
}

// The master level belongs to this program's own output; the desktop's
// volume is never touched.
double ZanduAppBase::GetMasterVolume()
{
    // Before the sound manager exists, the master level reads as full, 1.0.
    return mSoundManager ? mSoundManager->GetMasterVolume() : 1.0;
}

void ZanduAppBase::SetMasterVolume(double volume)
{
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetMasterVolume(volume);
    if (mMusicInterface)
        mMusicInterface->SetMasterVolume(volume);
}

void ZanduAppBase::SetMusicVolume(double volume)
{
    mMusicVolume = volume;
    // While muted, 0 is sent but the stored volume is kept, so unmuting restores it.
    if (mMusicInterface)
        mMusicInterface->SetVolume(IsMuted() ? 0.0 : volume);
}

void ZanduAppBase::SetSfxVolume(double volume)
{
    mSfxVolume = volume;
    if (mSoundManager)
        mSoundManager->SetVolume(IsMuted() ? 0.0 : volume);
}

void ZanduAppBase::ApplyVolumes()
{
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

void ZanduAppBase::Mute(bool automatic)
{
    // Mutes nest: each Mute needs its own Unmute. Automatic mutes are counted separately as well.
    ++mMuteCount;
    if (automatic)
        ++mAutoMuteCount;
    ApplyVolumes();
    if (mMusicInterface)
        mMusicInterface->PauseAllMusic();
}

void ZanduAppBase::Unmute(bool automatic)
{
    // Extra unmutes at zero do not drive the count negative. The automatic count is lowered only
    // together with the total.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic)
            --mAutoMuteCount;
    }
    ApplyVolumes();
    if (mMusicInterface)
        mMusicInterface->ResumeAllMusic();
}

void ZanduAppBase::PlaySample(SoundId id, int pan)
{
    // An id with no instance, or a call made before the sound manager exists, is ignored.
    SoundInstance* instance = mSoundManager ? mSoundManager->GetSoundInstance(id) : nullptr;
    if (instance == nullptr)
        return;
    instance->SetPan(pan);
    instance->Play(false, true);
}

void ZanduAppBase::PlaySample(SoundId id)
{
    SoundInstance* instance = mSoundManager ? mSoundManager->GetSoundInstance(id) : nullptr;
    if (instance != nullptr)
        instance->Play(false, true);
}

void ZanduAppBase::PlayClickSound()
{
    // Not LookupSound: a name not loaded yet would stand for the first sound.
    if (const std::optional<int> click = SoundTable().Find(kClickSound))
        PlaySample(*click, 0);
}

std::unique_ptr<Image> ZanduAppBase::GetImage(const std::string& path, bool premultiply, int columns, int rows,
                                              int flags)
{
    // Returns null when the file cannot be loaded or no renderer exists. The pixel copy is dropped
    // once it is taken, and only the texture is kept.
    std::unique_ptr<ImageData> data = LoadImageFile(path, true);
    if (!data || !mRenderer)
        return nullptr;
    auto image = std::make_unique<Image>(*mRenderer);
    image->SetName(path);
    image->SetCelLayout(rows, columns);
    image->SetImageFlags(flags);
    image->TakeBits(*data, premultiply);
    image->DropBitsKeepTexture();
    return image;
}

bool ZanduAppBase::OpenURL(const std::string& url, bool shutdownAfter)
{
    // A repeat request for the URL already pending counts as success, and no second opener is
    // started.
    if (mUrlOpenPending && mPendingUrl == url)
        return true;
    mShutdownAfterUrl = shutdownAfter;
    mUrlOpenPending = true;
    mPendingUrl = url;
    // The time is recorded with the pending URL and the shutdown choice, as the state of this one
    // request.
    mUrlOpenTime = platform::GetClock().TickCount();
    if (StartUrlOpener(url))
        return true;
    UrlOpenFailed(url);
    return false;
}

bool ZanduAppBase::StartUrlOpener(const std::string& url)
{
    if (platform::OpenUrl(url, mUrlOpener))
        return true;
    // A local page passing IsOwnPage is opened as a file, but only when the general opener refuses
    // the URL.
    return IsOwnPage(url) && platform::OpenLocalFile(platform::NativePath(url), mUrlOpener);
}

void ZanduAppBase::UrlOpenFailed(const std::string& /*url*/)
{
    // Clearing the pending flag lets the same URL be requested again.
    mUrlOpenPending = false;
}

void ZanduAppBase::UrlOpenSucceeded(const std::string& /*url*/)
{
    mUrlOpenPending = false;
    // The shutdown happens only after a successful open; a failed one keeps the program running.
    if (mShutdownAfterUrl)
        Shutdown();
}

std::string ZanduAppBase::GetCrashInfoText()
{
    std::string text;
    text += "Product: " + mProductName + "\r\n";
    text += "Version: " + mProductVersion + "\r\n";
    // TimeLoadedLine receives the clock ticks elapsed since construction.
    text += TimeLoadedLine(platform::GetClock().TickCount() - mConstructTime);
    // Fullscreen is reported as the opposite of the windowed flag.
    text += std::string("Fullscreen: ") + (mWindowed ? "No" : "Yes") + "\r\n";
    // The system's number, as the report names the thread that crashed.
    text += StrFormat("Primary ThreadId: %X\r\n", static_cast<unsigned>(mMainThreadSystemId));
    return text;
}
