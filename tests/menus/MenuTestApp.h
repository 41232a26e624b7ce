#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "menus/Menu.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "resources/ImageTable.h"
#include "tests/app/HeadlessApp.h"
#include "tests/support/script/ScriptHost.h"
#include "widgets/WidgetManager.h"

// The application layer as the menus see it, for their tests: a headless
// 1280 x 720 application that keeps the real menu list, counts its pauses
// and writes down every other request ("splash", "enter game", "main menu",
// "stop loops", "code abcdefgh"). It installs itself as the menu host for
// its lifetime. Initialised (Init) it has a renderer on the off-screen driver.
class MenuTestApp : public testing_support::HeadlessApp, public MenuHost {
public:
    MenuTestApp()
    {
        mWidth = 1280;
        mHeight = 720;
        SetMenuHost(this);
    }
    ~MenuTestApp() override
    {
        KillAllDialogs();
        mWidgetManager->RemoveAllChildren(false, false);
        ProcessDeferredDeletes();
        SetMenuHost(nullptr);
    }

    MenuStack& GetMenuStack() override { return mMenus; }
    void HandleDeveloperCode(const std::string& code) override { mRequests.push_back("code " + code); }
    Menu* CreateScreenTransition(Menu* menu) override { return mWrap ? mWrap(menu) : menu; }
    ButtonWidget* CreateButton(int, ButtonListener*, const std::string&) override { return nullptr; }
    void ShowSplash() override { mRequests.push_back("splash"); }
    void EnterGame() override { mRequests.push_back("enter game"); }
    void ShowMainMenu() override
    {
        mRequests.push_back("main menu");
        if (mMainMenu)
            mMainMenu();
    }
    void StopAllLoopedSounds() override { mRequests.push_back("stop loops"); }
    bool IsAppPaused() override { return mPauseCount > 0; }
    void PlaySample(SoundId id, int) override { mSounds.push_back(id); }

    MenuStack mMenus;
    std::vector<SoundId> mSounds;
    std::vector<std::string> mRequests;
    int mPauseCount = 0;
    // What the board does to show its main menu; nothing by default.
    std::function<void()> mMainMenu;
    // What the application wraps a menu in for its transition; none by default.
    std::function<Menu*(Menu*)> mWrap;
};

// A menu test: the application, a script host over it and the user's
// folders of a headless run.
class MenuTest : public testing_support::HeadlessAppTest {
protected:
    // Shows the menu as the program does; the tree owns it.
    template <typename M>
    M* Show(M* menu)
    {
        AddMenu(menu);
        return menu;
    }
    const std::vector<Menu*>& OpenMenus() const { return mApp.mMenus.GetMenus(); }
    Menu* ActiveMenu() const { return mApp.mMenus.GetActive(); }
    static bool IsAlive(const Handle<Widget>& widget) { return widget.Get() != nullptr; }
    // Whether the widget is among the application's dialogs; it may have
    // been deleted already, so it is only compared, never read.
    bool IsDialog(const Widget* widget) const
    {
        const std::list<Widget*>& dialogs = mApp.mDialogList;
        return widget != nullptr && std::find(dialogs.begin(), dialogs.end(), widget) != dialogs.end();
    }
    // A blank picture in the image table under the name, made by the
    // application's renderer when it has one; the table lets go of it when
    // the test ends.
    Image* DefineImage(const std::string& name, int width, int height, int columns = 1)
    {
        std::shared_ptr<Image> image;
        if (mApp.mRenderer) {
            image = std::make_shared<Image>(*mApp.mRenderer);
            image->Create(width, height);
        } else {
            image = std::shared_ptr<Image>(mHost.MakeImage(width, height), [](Image*) {});
        }
        image->SetCelLayout(1, columns);
        ImageTable().Set(name, image);
        return image.get();
    }
    void TearDown() override { ImageTable().TakeAll(); }
    // A frame drawn afresh into the draw buffer, read back (0xAARRGGBB,
    // row by row); empty without a renderer.
    std::vector<uint32_t> DrawScreen()
    {
        if (!mApp.mRenderer)
            return {};
        mApp.mWidgetManager->MarkScreenDirty();
        mApp.mWidgetManager->DrawFrame();
        const std::unique_ptr<Image> frame = mApp.mRenderer->CaptureDrawBuffer();
        const uint32_t* bits = frame ? frame->GetBits() : nullptr;
        if (bits == nullptr)
            return {};
        return std::vector<uint32_t>(bits, bits + size_t(frame->GetWidth()) * frame->GetHeight());
    }

    MenuTestApp mApp;
    ScriptHost mHost{mApp};
};
