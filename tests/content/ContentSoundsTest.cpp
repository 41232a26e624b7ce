// The game's sounds and music as the build made them, held to their index
// (content/SOUND-INDEX.md), to their recipes and to "assets.xml"; each kind
// to its limits, the loops to their seams and the music to its level below
// the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/BassMusicInterface.h"
#include "audio/SoundFileInput.h"
#include "audio/SoundLoader.h"
#include "platform/music/VorbisStream.h"
#include "resources/Parser.h"
#include "tests/content/BuiltContent.h"
#include "tests/support/TempFolder.h"
#include "tools/soundsynth/SoundRecipe.h"

namespace {

// One row of the sound index: "| `name` | kind | length | ... |".
struct IndexedSound {
    std::string name;
    std::string kind;   // effect, jingle, loop or music

    bool IsMusic() const { return kind == "music"; }
    bool Loops() const { return kind == "loop" || kind == "music"; }
    std::string Folder() const { return IsMusic() ? "music" : "sounds"; }
};

std::vector<IndexedSound> ReadSoundIndex()
{
    std::ifstream file(PLENOVA_CONTENT_SOURCE "/SOUND-INDEX.md");
    std::vector<IndexedSound> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("| `", 0) != 0)
            continue;
        const size_t close = line.find('`', 3);
        const size_t kindStart = line.find('|', close) + 1;
        const size_t kindEnd = line.find('|', kindStart);
        if (close == std::string::npos || kindEnd == std::string::npos)
            continue;
        std::istringstream kind(line.substr(kindStart, kindEnd - kindStart));
        IndexedSound row{line.substr(3, close - 3), ""};
        kind >> row.kind;
        rows.push_back(row);
    }
    return rows;
}

// The sounds and songs "assets.xml" declares, by name, with their paths.
class DeclaredSounds : public Parser {
public:
    std::map<std::string, std::string> sounds;
    std::map<std::string, std::string> music;

protected:
    void OnElement(const std::string& tag) override
    {
        if (tag == "sound")
            sounds[GetAttribute("name")] = GetAttribute("path");
        else if (tag == "music")
            music[GetAttribute("name")] = GetAttribute("path");
    }
};

bool ReadRecipe(const IndexedSound& sound, SoundRecipe& recipe, std::string& problem)
{
    std::ifstream file(PLENOVA_CONTENT_SOURCE "/" + sound.Folder() + "/" + sound.name + ".sfx");
    if (!file) {
        problem = "no recipe";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    RecipeError error;
    if (!ParseSoundRecipe(text.str(), recipe, error)) {
        problem = std::to_string(error.line) + ": " + error.message;
        return false;
    }
    return true;
}

std::set<std::string> RecipeNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PLENOVA_CONTENT_SOURCE "/" + folder))
        if (entry.path().extension() == ".sfx")
            names.insert(entry.path().stem().string());
    return names;
}

// Decoded 16-bit samples, interleaved.
struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<int> samples;

    size_t Frames() const { return samples.size() / size_t(channels); }
    double Seconds() const { return double(Frames()) / rate; }
    int At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
};

// An effect as the sound manager loads it.
Pcm DecodeEffect(const std::string& name)
{
    Pcm pcm;
    const auto sound = LoadSoundFile("sounds/" + name);
    if (!sound)
        return pcm;
    const platform::PcmView view = sound->View();
    pcm.channels = 2;
    pcm.rate = sound->Format().sampleRate;
    for (size_t frame = 0; frame < view.frames; ++frame) {
        const platform::StereoFrame samples = view.At(frame);
        pcm.samples.push_back(samples.left);
        pcm.samples.push_back(samples.right);
    }
    return pcm;
}

std::vector<std::uint8_t> ReadPackedFile(const std::string& path)
{
    SoundFileInput file(path);
    std::vector<std::uint8_t> bytes(file.IsOpen() ? size_t(std::max(file.Size(), 0L)) : 0);
    if (!bytes.empty() && !file.Read(bytes.data(), bytes.size()))
        bytes.clear();
    return bytes;
}

// A song as the music module streams it: to its end, then, as the player
// starts it again, its first frames once more after a seek to the start.
struct StreamedSong {
    Pcm pcm;
    Pcm again;   // the frames heard right after the wrap
};

bool StreamSong(const std::string& name, StreamedSong& song)
{
    auto stream = music::VorbisStream::Open(ReadPackedFile("music/" + name + ".ogg"));
    if (!stream)
        return false;
    const auto read = [&stream](Pcm& pcm, size_t limit) {
        pcm.channels = stream->Format().channels;
        pcm.rate = stream->Format().sampleRate;
        std::vector<std::int16_t> block(4096 * size_t(pcm.channels));
        while (pcm.Frames() < limit) {
            const size_t got = stream->Read(block.data(), 4096);
            if (got == 0)
                break;
            pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + long(got) * pcm.channels);
        }
    };
    read(song.pcm, SIZE_MAX);
    if (!stream->SeekFrame(0))
        return false;
    read(song.again, 64);
    return true;
}

double ToDecibels(double level)
{
    return 20 * std::log10(std::max(level, 1e-9));
}

double PeakDecibels(const Pcm& pcm)
{
    int loudest = 0;
    for (int sample : pcm.samples)
        loudest = std::max(loudest, std::abs(sample));
    return ToDecibels(loudest / 32768.0);
}

// The RMS of the window of this length where the sound is loudest, in dB.
double LoudestWindowDecibels(const Pcm& pcm, double seconds)
{
    const size_t window = std::min(pcm.Frames(), size_t(seconds * pcm.rate));
    double loudest = 0;
    for (size_t start = 0; start + window <= pcm.Frames(); start += std::max<size_t>(window / 4, 1)) {
        double sum = 0;
        for (size_t frame = start; frame < start + window; ++frame)
            for (int channel = 0; channel < pcm.channels; ++channel)
                sum += std::pow(pcm.At(frame, channel) / 32768.0, 2);
        loudest = std::max(loudest, sum / double(window * size_t(pcm.channels)));
    }
    return ToDecibels(std::sqrt(loudest));
}

// A wrap from the last frame to the next is smooth when its step is no
// bigger than twice the biggest step of the frames either side of it: a
// click is a jump far beyond what the wave does around it.
::testing::AssertionResult WrapsWithoutAClick(const Pcm& end, const Pcm& start)
{
    constexpr size_t kAround = 32;
    if (end.Frames() < kAround + 1 || start.Frames() < kAround + 1)
        return ::testing::AssertionFailure() << "too short to wrap";
    for (int channel = 0; channel < end.channels; ++channel) {
        int around = 0;
        for (size_t i = 0; i < kAround; ++i) {
            const size_t last = end.Frames() - 1 - i;
            around = std::max(around, std::abs(end.At(last, channel) - end.At(last - 1, channel)));
            around = std::max(around, std::abs(start.At(i + 1, channel) - start.At(i, channel)));
        }
        const int wrap = std::abs(start.At(0, channel) - end.At(end.Frames() - 1, channel));
        if (wrap > 2 * around + 8)
            return ::testing::AssertionFailure()
                   << "channel " << channel << " jumps by " << wrap << " at the wrap, " << around << " around it";
    }
    return ::testing::AssertionSuccess();
}

class ContentSoundsTest : public testing_support::BuiltContentTest {
protected:
    std::vector<IndexedSound> mIndex = ReadSoundIndex();
};

TEST_F(ContentSoundsTest, TheIndexTheRecipesAndAssetsXmlNameTheSameSounds)
{
    ASSERT_GT(mIndex.size(), 20u) << "the index was not read";
    DeclaredSounds declared;
    declared.ParseXMLFile("properties/assets.xml");
    std::set<std::string> indexed;
    for (const IndexedSound& sound : mIndex) {
        indexed.insert(sound.name);
        ASSERT_TRUE(sound.kind == "effect" || sound.kind == "jingle" || sound.Loops())
            << sound.name << ": unknown kind \"" << sound.kind << "\"";
        SoundRecipe recipe;
        std::string problem;
        ASSERT_TRUE(ReadRecipe(sound, recipe, problem)) << sound.name << ": " << problem;
        EXPECT_EQ(recipe.loopBeats > 0, sound.Loops()) << sound.name << " loops only when its kind says so";
        const auto& table = sound.IsMusic() ? declared.music : declared.sounds;
        const auto entry = table.find(sound.name);
        ASSERT_NE(entry, table.end()) << sound.name << " is not in assets.xml as " << (sound.IsMusic() ? "music" : "a sound");
        EXPECT_EQ(entry->second, sound.Folder()) << sound.name;
    }
    EXPECT_EQ(indexed.size(), mIndex.size()) << "a name is indexed twice";
    for (const auto* table : {&declared.sounds, &declared.music})
        for (const auto& [name, path] : *table)
            EXPECT_TRUE(indexed.count(name)) << name << " is in assets.xml but not in the index";
    for (const char* folder : {"sounds", "music"})
        for (const std::string& name : RecipeNames(folder))
            EXPECT_TRUE(indexed.count(name)) << folder << "/" << name << ".sfx is not in the index";
}

// Effects are short and soft: none louder than -6 dBFS (the encoder may
// overshoot its input a little), none so quiet it cannot be heard; jingles
// are short tunes; a looped effect comes round without a click.
TEST_F(ContentSoundsTest, EachSoundKeepsToTheLimitsOfItsKind)
{
    for (const IndexedSound& sound : mIndex) {
        if (sound.IsMusic())
            continue;
        const Pcm pcm = DecodeEffect(sound.name);
        ASSERT_FALSE(pcm.samples.empty()) << sound.name << " does not decode";
        EXPECT_EQ(pcm.rate, 44100) << sound.name;
        EXPECT_GT(pcm.Seconds(), 0.01) << sound.name;
        EXPECT_LE(pcm.Seconds(), sound.kind == "jingle" ? 3.0 : sound.kind == "loop" ? 4.0 : 0.6) << sound.name;
        const double peak = PeakDecibels(pcm);
        EXPECT_LE(peak, -5.5) << sound.name;
        EXPECT_GE(peak, -24.0) << sound.name;
        if (sound.Loops()) {
            EXPECT_TRUE(WrapsWithoutAClick(pcm, pcm)) << sound.name;
        }
    }
}

// Each song streams as the music module plays it, is as long as its recipe
// says and loops without a click, and sits well below the effects: its
// loudest second is quieter than the loudest moment of most effects.
TEST_F(ContentSoundsTest, MusicLoopsAreSeamlessAndSitBelowTheEffects)
{
    std::vector<double> effectLevels;
    for (const IndexedSound& sound : mIndex)
        if (sound.kind == "effect")
            effectLevels.push_back(LoudestWindowDecibels(DecodeEffect(sound.name), 0.05));
    ASSERT_FALSE(effectLevels.empty());
    std::sort(effectLevels.begin(), effectLevels.end());
    const double effectsLevel = effectLevels[effectLevels.size() / 2];

    int songs = 0;
    for (const IndexedSound& sound : mIndex) {
        if (!sound.IsMusic())
            continue;
        ++songs;
        SoundRecipe recipe;
        std::string problem;
        ASSERT_TRUE(ReadRecipe(sound, recipe, problem)) << problem;
        EXPECT_GE(recipe.tempo, 100) << sound.name;
        EXPECT_LE(recipe.tempo, 120) << sound.name;
        StreamedSong song;
        ASSERT_TRUE(StreamSong(sound.name, song)) << sound.name << " does not stream";
        EXPECT_EQ(song.pcm.rate, 44100) << sound.name;
        EXPECT_EQ(song.pcm.channels, 2) << sound.name;
        EXPECT_NEAR(song.pcm.Seconds(), recipe.loopBeats * 60 / recipe.tempo, 0.001) << sound.name;
        EXPECT_GE(song.pcm.Seconds(), 60.0) << sound.name;
        EXPECT_LE(song.pcm.Seconds(), 90.0) << sound.name;
        EXPECT_TRUE(WrapsWithoutAClick(song.pcm, song.again)) << sound.name;

        EXPECT_LE(PeakDecibels(song.pcm), -10.5) << sound.name;
        const double loudestSecond = LoudestWindowDecibels(song.pcm, 1.0);
        EXPECT_LE(loudestSecond, effectsLevel - 6) << sound.name << " against the effects' " << effectsLevel << " dB";
        EXPECT_GE(loudestSecond, -36.0) << sound.name << " is hardly heard";
    }
    EXPECT_EQ(songs, 2) << "a menu theme and a fair theme";
}

// The game's own music module loads each song from the pack and plays it.
TEST_F(ContentSoundsTest, TheMusicModulePlaysEachSong)
{
    testing_support::ScopedEnvironment audioDriver("SDL_AUDIODRIVER", "dummy");
    BassMusicInterface music(MUSIC_MODULE_PATH, 1.0);
    MusicId id = 0;
    for (const IndexedSound& sound : mIndex) {
        if (!sound.IsMusic())
            continue;
        ASSERT_TRUE(music.LoadMusic(++id, "music/" + sound.name + ".ogg")) << sound.name;
        music.PlayMusic(id, -1, false);
        EXPECT_TRUE(music.IsPlaying(id)) << sound.name;
        music.StopMusic(id);
    }
    EXPECT_GT(id, 0);
}

} // namespace
