#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "platform/AudioMixer.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/ContentProblems.h"
#include "resources/ImageTable.h"
#include "resources/SoundTables.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/platform/MusicFixtures.h"
#include "tests/resources/WorkingFolderTest.h"

// A music interface that loads any file present in the working folder and
// remembers what it was asked; the voice-channel and song tests read it.
class RecordingMusicInterface : public MusicInterface {
public:
    bool LoadMusic(MusicId id, const std::string& fileName) override
    {
        std::lock_guard lock(mLock);
        mTried.push_back(fileName);
        if (!std::filesystem::exists(fileName))
            return false;
        mLoaded[id] = fileName;
        return true;
    }
    void UnloadMusic(MusicId id) override
    {
        std::lock_guard lock(mLock);
        mLoaded.erase(id);
    }
    bool IsPlaying(MusicId id) override { return mPlaying.count(id) != 0; }

    std::map<MusicId, std::string> Loaded()
    {
        std::lock_guard lock(mLock);
        return mLoaded;
    }

    std::mutex mLock;
    std::vector<std::string> mTried;
    std::map<MusicId, std::string> mLoaded;
    std::set<MusicId> mPlaying;
};

// A catalogue on a renderer without a device (images keep their pixels), a
// sound manager on an offline mixer and two recording music interfaces, run
// in a working folder of its own.
class AssetCatalogueTest : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        // Other suites in this program leave entries in the global tables.
        ImageTable().TakeAll();
        SoundTable().TakeAll();
        VoiceTable().TakeAll();
        MusicTable().TakeAll();
        ContentProblems().Forget();
        ContentProblems().SetObserver([this](const std::string& message) { mLogged.push_back(message); });
    }
    void TearDown() override
    {
        ContentProblems().SetObserver({});
        WorkingFolderTest::TearDown();
    }

    void WriteAssets(const std::string& body) { mFolder.WriteFile("properties/assets.xml", "<assets>" + body + "</assets>"); }

    // Copies an image fixture to the path given (with its extension).
    void PutImage(const std::string& path, const std::string& fixture = "rgba.png")
    {
        const std::filesystem::path target = mFolder.Path() / path;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(testing_support::FixturePath("images/" + fixture), target);
    }

    void PutSound(const std::string& path)
    {
        using namespace music_fixtures;
        mFolder.WriteFile(path, AsString(Wav(1, 44100, std::vector<std::int16_t>(64, 1000))));
    }

    void PutFile(const std::string& path) { mFolder.WriteFile(path, "data"); }

    // Whether the sound manager holds a sound in that id.
    bool HoldsSound(int id)
    {
        SoundInstance* instance = mSounds.GetSoundInstance(id);
        if (instance)
            instance->Release();
        return instance != nullptr;
    }

    int Count() { return LoadAssets(mCatalogue, true); }
    void Load() { LoadAssets(mCatalogue, false); }

    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
    platform::AudioMixer mMixer;
    DSoundManager mSounds{&mMixer};
    RecordingMusicInterface mMusic;
    RecordingMusicInterface mVoices;
    int mSteps = 0;
    // The content problems logged, in order.
    std::vector<std::string> mLogged;
    // Last: it frees its images before the renderer goes.
    AssetCatalogue mCatalogue{AssetServices{&mRenderer, &mSounds, &mMusic, &mVoices, [this] { ++mSteps; }}};
};
