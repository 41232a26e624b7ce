#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "animation/AnimationWidget.h"
#include "animation/ScriptApplication.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/script/ScriptHost.h"
#include "widgets/ButtonWidget.h"

// The application as scripts see it: a player's name, and "menu" buttons
// of a fixed size (or none).
class TestScriptApplication : public ScriptApplication {
public:
    TestScriptApplication() { mPrevious = SetScriptApplication(this); }
    ~TestScriptApplication() { SetScriptApplication(mPrevious); }

    std::unique_ptr<ButtonWidget> CreateButton(int x, int y, const std::string& label) override
    {
        mLabels.push_back(label);
        if (!mMakesButtons)
            return nullptr;
        return std::make_unique<ButtonWidget>(label, x, y, mButtonImage, nullptr, nullptr, nullptr);
    }
    std::string GetPlayerName() const override { return mPlayerName; }

    bool mMakesButtons = true;
    Image* mButtonImage = nullptr;
    std::string mPlayerName;
    std::vector<std::string> mLabels;

private:
    ScriptApplication* mPrevious = nullptr;
};

// Scripts run headless on a root widget at the screen's corner, with a
// fixed-metric font under the names "button" and "sc-font" (6 pixels a
// character, 16 high, ascent 12) that writes down what it draws.
class ScriptCommandTest : public testing::Test {
protected:
    ScriptCommandTest()
    {
        mHost.DefineFont("button", std::make_shared<RecordingFont>("button", mRuns));
        mHost.DefineFont("sc-font", std::make_shared<RecordingFont>("sc-font", mRuns));
    }

    // Runs a script of the commands on a fresh root widget. The commands
    // quote their arguments with ' for reading's sake: the script reader
    // knows only ", so every ' becomes one.
    AnimationWidget& Run(const std::string& commands) { return mHost.Start(Load(commands)); }
    // Runs the commands as the next script of the root of the last Run,
    // which keeps its objects and variables.
    void RunMore(const std::string& commands) { mHost.Root()->StartScriptByName(Load(commands)); }

    // The root's script object under the name, as the kind asked for.
    template <typename Kind = DynamicWidget>
    Kind* Object(const std::string& name)
    {
        AnimationWidget* root = mHost.Root();
        return root ? dynamic_cast<Kind*>(root->FindScriptObject(name)) : nullptr;
    }

    ButtonWidget* Button(const std::string& name)
    {
        AnimationWidget* root = mHost.Root();
        return root ? root->FindBoundButton(name) : nullptr;
    }

    std::string Load(std::string commands)
    {
        std::replace(commands.begin(), commands.end(), '\'', '"');
        const std::string name = "sc-script-" + std::to_string(++mScripts);
        mHost.LoadScripts("<animation name=\"" + name + "\">" + commands + "</animation>");
        return name;
    }

    std::shared_ptr<RecordingFont::Runs> mRuns = std::make_shared<RecordingFont::Runs>();
    ScriptHost mHost;
    TestScriptApplication mApplication;
    int mScripts = 0;
};
