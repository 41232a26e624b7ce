/*
 * Checks that animation-script audio commands reach the audio service as recorded call strings,
 * and that waits on sounds and voices end at the right time. SetUp gives every asset name an id,
 * and the expected calls and `FinishSound` refer to assets by that id. `Run` wraps commands in one
 * animation element, loads and starts it, and returns what the audio service recorded. A
 * parameterised table compares commands with calls. The remaining tests drive the host with `Step`
 * and `ClickAt`, then read the script's variables, loop counts and reported problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script/ScriptHost.h"

namespace {

using Calls = std::vector<std::string>;

class SoundCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The cases below treat sc-broken's -1 as an asset that failed to load, so every command
        // naming it produces no audio call.
        mHost.DefineSound("sc-ding", 3);
        mHost.DefineSound("sc-hum", 4);
        mHost.DefineSound("sc-broken", -1);
        mHost.DefineVoice("sc-hello", 2);
        mHost.DefineMusic("sc-theme", 5);
    }

    // Runs a script made of the commands and answers the audio calls.
    Calls Run(const std::string& name, const std::string& commands)
    {
        // The name goes into the attribute unchanged, so it must not contain a quote or any other
        // character that would break the markup.
        mHost.LoadScripts("<animation name=\"" + name + "\">" + commands + "</animation>");
        mHost.Start(name);
        // Returns every call the host's audio has recorded; gtest builds a new fixture per test,
        // so these are the calls made while this test ran.
        return mHost.Audio().mCalls;
    }

    ScriptHost mHost;
};

// One table row: `mName` becomes the script name after an "sc-" prefix and also names the test;
// `mCalls` is the exact, ordered list of expected audio calls.
struct SoundCase {
    const char* mName;
    const char* mCommands;
    Calls mCalls;
};

class SoundCommandTableTest : public SoundCommandsTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundCommandTableTest, LandsOnTheAudioService)
{
    EXPECT_EQ(Run(std::string("sc-") + GetParam().mName, GetParam().mCommands), GetParam().mCalls);
}

// Expected results of play-music and stop-music: by default, play-music fades all music out at
// step 0.004 and then fades the theme (id 5) in at step 0.002, looping. With sole="false" the
// fade-out is skipped, fade="0" gives step 1, and loop="false" drops "loop". stop-music with a
// name fades only that track, fade="0.5" gives step 0.5 for all tracks, and fade="-1" gives step
// 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, SoundCommandTableTest,
    testing::Values(
        SoundCase{"Sound", R"(<sound name="sc-ding"/><sound name="sc-ding" delay="10"/>)",
                  {"sound 3 delay 0", "sound 3 delay 10"}},
        SoundCase{"StopSounds", R"(<stop-sound name="sc-ding"/><stop-sounds/>)", {"stop-sound 3", "stop-sounds"}},
        SoundCase{"Voices", R"(<voice name="sc-hello"/><stop-voice name="sc-hello"/><stop-voices/>)",
                  {"voice 2", "stop-voice 2", "stop-voices"}},
        SoundCase{"PlayMusicAlone", R"(<play-music name="sc-theme"/>)",
                  {"fade-out-all step 0.004000", "fade-in 5 step 0.002000 loop"}},
        SoundCase{"PlayMusicAtOnceBesideOthersOnce", R"(<play-music name="sc-theme" sole="false" fade="0" loop="false"/>)",
                  {"fade-in 5 step 1.000000"}},
        SoundCase{"StopMusic", R"(<stop-music name="sc-theme"/><stop-music fade="0.5"/><stop-music fade="-1"/>)",
                  {"fade-out 5 step 0.004000", "fade-out-all step 0.500000", "fade-out-all step 1.000000"}},
        SoundCase{"PauseAndResume", R"(<pause-music/><resume-music/>)", {"pause-music", "resume-music"}},
        SoundCase{"AssetsThatFailedToLoadPlayNothing",
                  R"(<sound name="sc-broken"/><start-soundloop name="sc-broken"/><stop-sound name="sc-broken"/>)", {}},
        SoundCase{"NamesNothingDefinesPlayNothing", R"(<sound name="sc-never-defined"/><voice name="sc-nor-this"/>)",
                  {}}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.mName); });

TEST_F(SoundCommandsTest, ANameNothingDefinesIsReportedOnce)
{
    // The loop runs the missing sound three times, yet only one report is expected for it; each
    // report names the asset's kind, the asset, the command and the script.
    Run("sc-missing", R"(<loop count="3"><sound name="sc-nowhere"/></loop><play-music name="sc-no-song"/>)");
    EXPECT_EQ(mHost.Problems(), (Calls{"Sound \"sc-nowhere\" not found (\"sound\" in script \"sc-missing\")",
                                       "Music \"sc-no-song\" not found (\"play-music\" in script \"sc-missing\")"}));
}

// sc-hum (id 4) is started twice by sc-loops and once by sc-other-loop, so its count is 3. sc-ding
// (id 3) is started and then stopped, so its count is 0. Both scripts persist, so their widgets
// stay alive.
TEST_F(SoundCommandsTest, LoopsAreCountedPerScriptAndStoppedWithTheirWidget)
{
    mHost.LoadScripts(R"(
        <animation name="sc-loops">
            <start-soundloop name="sc-hum"/>
            <start-soundloop name="sc-hum"/>
            <start-soundloop name="sc-ding"/>
            <stop-soundloop name="sc-ding"/>
            <persist/>
        </animation>
        <animation name="sc-other-loop"><start-soundloop name="sc-hum"/><persist/></animation>)");
    AnimationWidget& first = mHost.Start("sc-loops");
    mHost.Start("sc-other-loop");
    EXPECT_EQ(mHost.Audio().LoopCount(4), 3);
    EXPECT_EQ(mHost.Audio().LoopCount(3), 0);
    // Removing the widget stops its loops straight away; the count drops before any step.
    first.RemoveFromParent();
    // Both starts of the first widget are stopped; the other widget's loop plays on.
    EXPECT_EQ(mHost.Audio().LoopCount(4), 1);
    // A further step neither restarts the removed widget's loops nor stops the other widget's
    // loop.
    mHost.Step();
    EXPECT_EQ(mHost.Audio().LoopCount(4), 1);
}

// The stop in sc-stopper must not touch the loop that sc-starter started. The count stays at 1,
// and the stray stop is reported as a problem instead.
TEST_F(SoundCommandsTest, StoppingALoopThisScriptNeverStartedLeavesOtherScriptsLoopsPlaying)
{
    mHost.LoadScripts(R"(
        <animation name="sc-starter"><start-soundloop name="sc-hum"/><persist/></animation>
        <animation name="sc-stopper"><stop-soundloop name="sc-hum"/><persist/></animation>)");
    mHost.Start("sc-starter");
    mHost.Start("sc-stopper");
    EXPECT_EQ(mHost.Audio().LoopCount(4), 1);
    EXPECT_EQ(mHost.Problems(),
              Calls{"\"stop-soundloop\" of \"sc-hum\" in script \"sc-stopper\", which started no such loop"});
}

// The first wait has no click attribute, so the early click does not end it, and five steps pass
// with the sound still playing. It ends on the step after `FinishSound(3)`, and c1 records "0" for
// no click. The voice wait allows clicks, so a click ends it at once: c2 is "1" and "second" is
// set without another step.
TEST_F(SoundCommandsTest, AWaitForASoundLastsWhileItPlaysOrUntilAClickWhenAllowed)
{
    mHost.LoadScripts(R"(
        <animation name="sc-wait">
            <sound name="sc-ding"/>
            <wait-for sound="sc-ding" clicked="c1"/>
            <define first="1"/>
            <voice name="sc-hello"/>
            <wait-for voice="sc-hello" click="true" clicked="c2"/>
            <define second="1"/>
        </animation>)");
    AnimationWidget& root = mHost.Start("sc-wait");
    mHost.ClickAt(1, 1);
    mHost.Step(5);
    EXPECT_FALSE(root.HasVariable("first"));
    mHost.Audio().FinishSound(3);
    mHost.Step();
    EXPECT_EQ(root.GetVariable("c1"), "0");
    EXPECT_EQ(root.GetVariable("first"), "1");
    mHost.Step(5);
    EXPECT_FALSE(root.HasVariable("second"));
    mHost.ClickAt(1, 1);
    EXPECT_EQ(root.GetVariable("c2"), "1");
    EXPECT_EQ(root.GetVariable("second"), "1");
}

// A bare wait-for continues at once, so "skipped" is set during `Start`. fallback="3" on the
// broken sound holds for exactly three steps: still waiting after two, done after the third.
// fallback="0" passes straight through.
TEST_F(SoundCommandsTest, AWaitForASoundThatFailedToLoadLastsTheFallbackOrAClick)
{
    mHost.LoadScripts(R"(
        <animation name="sc-fallback">
            <wait-for/>
            <define skipped="1"/>
            <wait-for sound="sc-broken" fallback="3"/>
            <define after-broken="1"/>
            <wait-for sound="sc-broken" fallback="0"/>
            <wait-for sound="sc-broken" click="true" clicked="c"/>
            <define after-click="1"/>
        </animation>)");
    AnimationWidget& root = mHost.Start("sc-fallback");
    EXPECT_EQ(root.GetVariable("skipped"), "1");
    mHost.Step(2);
    EXPECT_FALSE(root.HasVariable("after-broken"));
    mHost.Step();
    EXPECT_EQ(root.GetVariable("after-broken"), "1");
    // The default fallback is five seconds, or a click.
    mHost.Step(100);
    EXPECT_FALSE(root.HasVariable("after-click"));
    mHost.ClickAt(1, 1);
    EXPECT_EQ(root.GetVariable("c"), "1");
    EXPECT_EQ(root.GetVariable("after-click"), "1");
}

// Each wait names an asset that was never defined. Each one goes on at once, even in the loop's
// three passes, so "after" is set during `Start`. The click wait never begins listening, so c
// stays unset, and each missing name is reported once.
TEST_F(SoundCommandsTest, AWaitForANameNothingDefinesGoesOnAtOnceAndIsReportedOnce)
{
    Run("sc-wait-missing", R"(
            <loop count="3">
                <wait-for sound="sc-no-such-sound" fallback="50"/>
                <wait-for voice="sc-no-such-voice" click="true" clicked="c"/>
            </loop>
            <define after="1"/>)");
    AnimationWidget& root = *mHost.Root();
    EXPECT_EQ(root.GetVariable("after"), "1");
    EXPECT_FALSE(root.HasVariable("c"));
    EXPECT_FALSE(root.IsClickListening());
    EXPECT_EQ(mHost.Problems(),
              (Calls{"Sound \"sc-no-such-sound\" not found (\"wait-for\" in script \"sc-wait-missing\")",
                     "Voice \"sc-no-such-voice\" not found (\"wait-for\" in script \"sc-wait-missing\")"}));
}

} // namespace
