#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationWidget.h"
#include "app/ZanduAppBase.h"
#include "text/Font.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/support/TempFolder.h"
#include "tests/support/script/RecordingScriptAudio.h"
#include "widgets/WidgetManager.h"

// Runs scripts headless, as the program would, for tests: a widget manager
// without a window under a 1280 x 720 application, scripts read from text
// with the engine's own reader, a root AnimationWidget, update steps,
// synthetic mouse input and a recording audio service. Script problems and
// reader errors are collected instead of logged.
class ScriptHost {
public:
    // Under an application of its own, or under the one given (made and
    // set up by the caller, which keeps it until the host is gone).
    ScriptHost();
    explicit ScriptHost(ZanduAppBase& application);
    // The widget tree goes first, while the audio it may stop still listens.
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Reads the text (the "animation" elements, without the file's own
    // "animations" element) as "animations.xml" into the program's table.
    void LoadScripts(const std::string& scripts);
    // Names in the catalogues, as the asset loader would store them.
    void DefineSound(const std::string& name, int id);
    void DefineVoice(const std::string& name, int id);
    void DefineMusic(const std::string& name, int id);
    // An image of the size and cel grid with every pixel the colour, a font
    // and a localised text in the catalogues under the names, taken out
    // again when the host goes.
    std::shared_ptr<Image> DefineImage(const std::string& name, int width, int height, uint32_t pixel = 0xFF000000u,
                                       int rows = 1, int columns = 1);
    void DefineFont(const std::string& name, std::shared_ptr<Font> font);
    void DefineString(const std::string& key, const std::string& text);

    // A root widget running the script, added to the manager (so its script
    // starts).
    AnimationWidget& Start(const std::string& scriptName, bool autoRemove = false);
    // Adds a widget made by the test to the manager; the tree owns it.
    void Add(Widget* widget);
    // The root of the last Start; null once that widget is gone.
    AnimationWidget* Root() const;

    // What "add" makes, made from test code: a script object with a blank
    // image of the size, registered under the name (and so put in the
    // interpreter's layer); a button whose top-left corner is at x, y with
    // an up image of the size, bound as the binding says (its button is
    // filled in).
    DynamicWidget& AddScriptObject(Animator& animator, const std::string& name, int width, int height);
    ButtonWidget& AddScriptButton(Animator& animator, ScriptBinding binding, int x, int y, int width, int height);
    // A blank image that lives as long as the host.
    Image* MakeImage(int width, int height) { return mImages.Make(width, height); }

    // Update steps as the main loop runs them: the per-step walk, the timed
    // walk with the fraction 1.0, then the deferred deletions.
    void Step(int steps = 1);

    // Mouse input at a point of the screen, or at the middle of a widget
    // found by its id (nothing when no live widget has it). A press or
    // release moves the pointer there first.
    void MoveMouse(int x, int y);
    void PressAt(int x, int y);
    void ReleaseAt(int x, int y);
    void ClickAt(int x, int y);
    void Hover(int widgetId);
    void Press(int widgetId);
    void Release(int widgetId);
    void Click(int widgetId);
    // The widget under the id in the tree; null when there is none.
    Widget* FindWidget(int widgetId) const;

    WidgetManager& Manager() { return *mApp.mWidgetManager; }
    ZanduAppBase& App() { return mApp; }
    RecordingScriptAudio& Audio() { return mAudio; }
    // Every script problem and reader error reported, in order.
    const std::vector<std::string>& Problems() const { return mProblems; }

private:
    void Install();
    void AtMiddleOf(int widgetId, void (ScriptHost::*input)(int x, int y));

    std::unique_ptr<ZanduAppBase> mOwnApp;
    ZanduAppBase& mApp;
    SizedImages mImages;
    RecordingScriptAudio mAudio;
    testing_support::TempFolder mFolder;
    std::vector<std::string> mProblems;
    std::vector<std::string> mImageNames;
    std::vector<std::string> mFontNames;
    std::vector<std::string> mStringKeys;
    Handle<Widget> mRoot;
};
