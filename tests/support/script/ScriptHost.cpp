/*
 * Sets up and tears down what a script test needs around one application: either a headless
 * 1280x720 one it builds itself, or one the caller passes in. Install sends script audio to the
 * recorder and collects script problems and fatal errors into mProblems. The destructor removes
 * widgets, takes back the images, fonts and strings the test defined, then unhooks all three. In
 * between, tests load animation XML, start a root AnimationWidget, advance ticks with Step, and
 * send mouse input either at coordinates or at the middle of a widget found by id.
 */
#include "tests/support/script/ScriptHost.h"

#include <filesystem>

#include "animation/AnimationStats.h"
#include "animation/ScriptProblems.h"
#include "graphics/D3DInterface.h"
#include "resources/FatalErrorReport.h"
#include "graphics/Image.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "widgets/ButtonWidget.h"

namespace {

constexpr int kLeftButton = 1;

// Depth-first, so a child's whole subtree is searched before its later siblings, and the first
// match wins.
Widget* FindIn(const WidgetContainer& container, int widgetId)
{
    for (Widget* child : container.mChildren) {
        if (child->mId == widgetId)
            return child;
        if (Widget* found = FindIn(*child, widgetId))
            return found;
    }
    return nullptr;
}

std::unique_ptr<ZanduAppBase> MakeOwnApplication()
{
    auto application = std::make_unique<ZanduAppBase>();
    application->mHeadless = true;
    application->mWidth = 1280;
    application->mHeight = 720;
    // Scripts make images; without a device nothing is drawn into them.
    application->mRenderer = std::make_unique<D3DInterface>(application.get());
    return application;
}

} // namespace

// mApp refers to the application held in mOwnApp.
ScriptHost::ScriptHost() : mOwnApp(MakeOwnApplication()), mApp(*mOwnApp)
{
    Install();
}

// The caller keeps ownership, and mOwnApp stays empty.
ScriptHost::ScriptHost(ZanduAppBase& application) : mApp(application)
{
    Install();
}

void ScriptHost::Install()
{
    SetScriptAudio(&mAudio);
    SetScriptProblemObserver([this](const std::string& message) { mProblems.push_back(message); });
    SetFatalErrorHandler([this](const std::string& message) { mProblems.push_back(message); });
}

ScriptHost::~ScriptHost()
{
    // Dialogs and widgets are removed and deferred deletes are run before the defined entries are
    // taken back out of the global tables.
    mApp.KillAllDialogs();
    Manager().RemoveAllChildren(false, false);
    mApp.ProcessDeferredDeletes();
    // Only images, fonts and strings are tracked. Sound, voice and music names defined here stay
    // in their tables.
    for (const std::string& name : mImageNames)
        ImageTable().Take(name);
    for (const std::string& name : mFontNames)
        FontTable().Take(name);
    for (const std::string& key : mStringKeys)
        StringTable().Take(key);
    // The handlers are unhooked last, so problems raised during the cleanup above are still
    // collected.
    SetFatalErrorHandler({});
    SetScriptProblemObserver({});
    SetScriptAudio(nullptr);
}

void ScriptHost::LoadScripts(const std::string& scripts)
{
    // The scripts are wrapped in one root element and written to properties/animations.xml inside
    // the temporary folder.
    mFolder.WriteFile("properties/animations.xml", "<animations>" + scripts + "</animations>");
    // The reader reads from the working folder, as the program does.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    // The process's working folder is switched for the read and then set back.
    std::filesystem::current_path(mFolder.Path());
    // Constructing the reader loads the file into the global animation table, and the object is
    // not used after that.
    AnimationStats reader(GlobalAnimationTable(), false);
    std::filesystem::current_path(startFolder);
}

void ScriptHost::DefineSound(const std::string& name, int id)
{
    SoundTable().Set(name, id);
}

void ScriptHost::DefineVoice(const std::string& name, int id)
{
    VoiceTable().Set(name, id);
}

void ScriptHost::DefineMusic(const std::string& name, int id)
{
    MusicTable().Set(name, id);
}

std::shared_ptr<Image> ScriptHost::DefineImage(const std::string& name, int width, int height, uint32_t pixel,
                                               int rows, int columns)
{
    auto image = std::make_shared<Image>(*mApp.mRenderer);
    image->SetName(name);
    // One colour fills all width*height pixels, and the count is computed in size_t.
    const std::vector<uint32_t> pixels(size_t(width) * height, pixel);
    image->SetBits(pixels.data(), width, height, false);
    image->SetCelLayout(rows, columns);
    ImageTable().Set(name, image);
    mImageNames.push_back(name);
    return image;
}

void ScriptHost::DefineFont(const std::string& name, std::shared_ptr<Font> font)
{
    FontTable().Set(name, std::move(font));
    mFontNames.push_back(name);
}

void ScriptHost::DefineString(const std::string& key, const std::string& text)
{
    StringTable().Set(key, text);
    mStringKeys.push_back(key);
}

AnimationWidget& ScriptHost::Start(const std::string& scriptName, bool autoRemove)
{
    // Root later reads the widget back through this handle, and returns null if it is not an
    // AnimationWidget.
    auto* root = new AnimationWidget(scriptName, 0, 0, autoRemove);
    mRoot = root->GetHandle();
    Add(root);
    return *root;
}

void ScriptHost::Add(Widget* widget)
{
    Manager().AddChild(widget);
}

AnimationWidget* ScriptHost::Root() const
{
    return dynamic_cast<AnimationWidget*>(mRoot.Get());
}

DynamicWidget& ScriptHost::AddScriptObject(Animator& animator, const std::string& name, int width, int height)
{
    // The object is registered with the animator by name and is not added to the widget manager
    // here.
    auto* object = new DynamicWidget(0, 0, MakeImage(width, height), 1.0f);
    animator.RegisterScriptObject(name, object);
    return *object;
}

ButtonWidget& ScriptHost::AddScriptButton(Animator& animator, ScriptBinding binding, int x, int y, int width,
                                          int height)
{
    // The button is placed at x plus half the width: x=100 with width 40 gives 120.
    auto* button = new ButtonWidget("", x + width / 2, y, MakeImage(width, height), nullptr, nullptr, nullptr);
    binding.mButton = button->GetHandle();
    animator.AddBinding(binding);
    return *button;
}

void ScriptHost::Step(int steps)
{
    // Each step runs one tick, then a full tick fraction, then deferred deletes, so widgets
    // removed during a tick are gone before the next one.
    for (int i = 0; i < steps; ++i) {
        mApp.UpdateTick();
        mApp.UpdateTickFraction(1.0f);
        mApp.ProcessDeferredDeletes();
    }
}

void ScriptHost::MoveMouse(int x, int y)
{
    Manager().OnMouseMove(x, y);
}

void ScriptHost::PressAt(int x, int y)
{
    MoveMouse(x, y);
    Manager().OnMouseDown(x, y, kLeftButton);
}

void ScriptHost::ReleaseAt(int x, int y)
{
    // The pointer gets there first, as a real one would.
    MoveMouse(x, y);
    Manager().OnMouseUp(x, y, kLeftButton);
}

void ScriptHost::ClickAt(int x, int y)
{
    // Press and release land at the same point.
    PressAt(x, y);
    ReleaseAt(x, y);
}

Widget* ScriptHost::FindWidget(int widgetId) const
{
    return FindIn(*mApp.mWidgetManager, widgetId);
}

// An id that matches no widget does nothing at all.
void ScriptHost::AtMiddleOf(int widgetId, void (ScriptHost::*input)(int x, int y))
{
    Widget* widget = FindWidget(widgetId);
    if (widget == nullptr)
        return;
    // The middle is turned into absolute coordinates, then truncated to int. A 40x20 widget gives
    // local point (20,10).
    const FloatPoint middle = widget->LocalToAbsolute(widget->mWidth * 0.5f, widget->mHeight * 0.5f);
    (this->*input)(static_cast<int>(middle.mX), static_cast<int>(middle.mY));
}

void ScriptHost::Hover(int widgetId)
{
    AtMiddleOf(widgetId, &ScriptHost::MoveMouse);
}

void ScriptHost::Press(int widgetId)
{
    AtMiddleOf(widgetId, &ScriptHost::PressAt);
}

void ScriptHost::Release(int widgetId)
{
    AtMiddleOf(widgetId, &ScriptHost::ReleaseAt);
}

void ScriptHost::Click(int widgetId)
{
    AtMiddleOf(widgetId, &ScriptHost::ClickAt);
}
