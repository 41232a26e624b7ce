#include "game/menus/OptionsMenu.h"

#include <optional>

#include "game/menus/LevelScreens.h"

#include "app/GameApp.h"
#include "graphics/Color.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "menus/ConfirmMenu.h"
#include "menus/NoticeMenu.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "widgets/Checkbox.h"
#include "widgets/Slider.h"
#include "widgets/Widget.h"

namespace {

// Where the controls stand in the dialog: one row each, top to bottom.
constexpr int kSliderOffsetX = 60;
constexpr int kFirstRowY = 110;
constexpr int kRowPitch = 32;
constexpr int kSliderLabelGap = 10;
constexpr int kSliderLabelRaise = 10;
constexpr int kBoxLabelGap = 7;
constexpr int kBoxLabelY = 26;

int ImageWidth(const char* name)
{
    std::shared_ptr<Image> image = LookupImage(name);
    return image ? image->GetWidth() : 0;
}

int ImageHeight(const char* name)
{
    std::shared_ptr<Image> image = LookupImage(name);
    return image ? image->GetHeight() : 0;
}

} // namespace

OptionsMenu::OptionsMenu(const std::string& openerName, int levelIndex)
    : DialogMenu(nullptr), mOpenerName(openerName), mLevelIndex(levelIndex)
{
    SetVariable(openerName, std::string("1"));
    StartScriptByName("options_menu");
    if (gGameApp != nullptr)
        gGameApp->StopAllLoopedSounds();
    const int sliderX = ImageWidth("Dialog") / 2 - ImageWidth("Slider") / 2 + kSliderOffsetX;
    mMusicSlider = AddSlider(sliderX, gAppBase->GetMusicVolume());
    mSoundSlider = AddSlider(sliderX, gAppBase->GetSfxVolume());
    mMouseSlider = AddSlider(sliderX, MouseSpeedToValue(gAppBase->GetMouseSpeed()));
    mMouseSlider->SetVisible(!gAppBase->mWindowed);

    const int boxX = sliderX - kSliderOffsetX;
    mCursorsBox = AddCheckbox(boxX, gAppBase->mCustomCursors);
    mFullScreenBox = AddCheckbox(boxX, !gAppBase->mWindowed);
    mStretchBox = AddCheckbox(boxX, gAppBase->mStretchFullscreen);
    const D3DInterface* renderer = gAppBase->mRenderer.get();
    mStretchBox->SetDisabled(renderer != nullptr && renderer->DesktopHasRequestedAspect());
    ShowFullScreenDependents();
}

Slider* OptionsMenu::AddSlider(int x, double value)
{
    std::shared_ptr<Image> track = LookupImage("Slider");
    std::shared_ptr<Image> thumb = LookupImage("Slider_Thumb");
    auto* slider = new Slider(track.get(), thumb.get(), this);
    slider->SetValue(value);
    slider->ResizeWidget(static_cast<float>(x), 0.0f, track ? track->GetWidth() : 0,
                         thumb ? thumb->GetHeight() : 0);
    AddChild(slider);
    return slider;
}

Checkbox* OptionsMenu::AddCheckbox(int x, bool checked)
{
    auto* box = new Checkbox(LookupImage("Checkbox").get(), LookupImage("Checkbox_hover").get(),
                             LookupImage("Checkbox_checked").get(), LookupImage("Checkbox_Checked_hover").get(), this);
    box->mChecked = checked;
    box->ResizeWidget(static_cast<float>(x), 0.0f, ImageWidth("Checkbox"), ImageHeight("Checkbox"));
    AddChild(box);
    return box;
}

double OptionsMenu::MouseSpeedToValue(int speed)
{
    return (speed - 1) / double(kMaxMouseSpeed - 1);
}

int OptionsMenu::ValueToMouseSpeed(double value)
{
    return static_cast<int>(value * (kMaxMouseSpeed - 1) + 1.5);
}

void OptionsMenu::ShowFullScreenDependents()
{
    const bool fullScreen = mFullScreenBox->IsChecked();
    mMouseSlider->SetVisible(fullScreen);
    mStretchBox->SetVisible(fullScreen && !mStretchBox->mDisabled);
    StackVisibleRows();
}

// The rows that full screen shows or hides come after its box, so they
// come and go below it without moving the box under the pointer, and the
// visible rows close up so no hole is left where a hidden one stood; the
// buttons and the panel's foot follow the last row.
void OptionsMenu::StackVisibleRows()
{
    Widget* const rows[] = {mMusicSlider, mSoundSlider, mCursorsBox, mFullScreenBox, mMouseSlider, mStretchBox};
    int y = kFirstRowY;
    for (Widget* row : rows) {
        if (!row->mVisible)
            continue;
        row->MoveWidget(row->mX, static_cast<float>(y));
        y += kRowPitch;
    }
    FitPanelToContent();
}

// --- the player's changes ---

void OptionsMenu::SliderChanged(int id, double value)
{
    if (id == mMusicSlider->mId)
        gAppBase->SetMusicVolume(value);
    else if (id == mSoundSlider->mId)
        gAppBase->SetSfxVolume(value);
    else if (id == mMouseSlider->mId)
        gAppBase->SetMouseSpeed(ValueToMouseSpeed(value));
}

void OptionsMenu::SliderSettled(int id, double)
{
    if (id == mSoundSlider->mId && gGameApp != nullptr)
        gGameApp->PlaySoundByName("ding");
    else if (id == mMouseSlider->mId)
        mMouseSlider->SetValue(MouseSpeedToValue(gAppBase->GetMouseSpeed()));
}

void OptionsMenu::CheckboxChecked(int id, bool checked)
{
    if (id != mFullScreenBox->mId)
        return;
    ShowFullScreenDependents();
    // The desktop is too small for the window: full screen it stays.
    if (!checked && gAppBase->mForceFullscreen) {
        AddMenu(new NoticeMenu("no_windowed_mode", nullptr, "menu"));
        mFullScreenBox->SetChecked(true, true);
    }
}

void OptionsMenu::DoAction(const std::string& action, const std::string& parameter, ObjectHandle object)
{
    DialogMenu::DoAction(action, parameter, object);
    if (action == "main-menu")
        AddMenu(new ConfirmMainMenu(this, "quit_to_mainmenu"));
    // Restarting needs a level: from the main menu there is none to restart.
    else if (action == "restart" && mLevelIndex >= 0)
        ShowRestartQuestion(this, mLevelIndex);
}

void OptionsMenu::Close()
{
    ApplyCheckboxes();
    DialogMenu::Close();
}

void OptionsMenu::DetachedFromManager(WidgetManager* manager)
{
    DialogMenu::DetachedFromManager(manager);
    // A program that is ending applied the boxes before it saved its settings
    // (the game's shutdown hook), and has no window left to switch.
    if (gAppBase != nullptr && !gAppBase->mShutdown)
        ApplyCheckboxes();
}

void OptionsMenu::ApplyCheckboxes()
{
    if (mCheckboxesApplied)
        return;
    mCheckboxesApplied = true;
    const bool windowed = !mFullScreenBox->IsChecked();
    // An ending program, which may have lost its display, has no window to
    // switch nor a screen or pointer to set: the choices are kept for the
    // next start, with no call to the display.
    if (gAppBase->mShutdown) {
        gAppBase->mWindowed = windowed;
        gAppBase->mStretchFullscreen = mStretchBox->IsChecked();
        gAppBase->mCustomCursors = mCursorsBox->IsChecked();
        return;
    }
    gAppBase->SwitchScreenMode(windowed, false);
    gAppBase->SetStretchFullscreen(mStretchBox->IsChecked());
    gAppBase->EnableCustomCursors(mCursorsBox->IsChecked());
}

// --- drawing ---

void OptionsMenu::Draw(Graphics* g)
{
    DialogMenu::Draw(g);
    std::optional<std::shared_ptr<Font>> font = FontTable().Find("menu");
    g->SetFont(font ? font->get() : nullptr);
    g->SetColor(Color::FromRgb(255, 255, 255));
    const int labelY = mMusicSlider->mHeight - kSliderLabelRaise;
    const int sliderLabelX = static_cast<int>(mMusicSlider->mX) - kSliderLabelGap;
    DrawLabel(g, "music_volume", sliderLabelX, static_cast<int>(mMusicSlider->mY) + labelY, kJustifyRight);
    DrawLabel(g, "sound_volume", sliderLabelX, static_cast<int>(mSoundSlider->mY) + labelY, kJustifyRight);
    if (mMouseSlider->mVisible)
        DrawLabel(g, "mouse_speed", sliderLabelX, static_cast<int>(mMouseSlider->mY) + labelY, kJustifyRight);
    const int boxLabelX = static_cast<int>(mCursorsBox->mX) + mFullScreenBox->mWidth + kBoxLabelGap;
    DrawLabel(g, "custom_cursors", boxLabelX, static_cast<int>(mCursorsBox->mY) + kBoxLabelY, kJustifyLeft);
    DrawLabel(g, "full_screen", boxLabelX, static_cast<int>(mFullScreenBox->mY) + kBoxLabelY, kJustifyLeft);
    if (mStretchBox->mVisible)
        DrawLabel(g, "stretch_screen", boxLabelX, static_cast<int>(mStretchBox->mY) + kBoxLabelY,
                  kJustifyLeft);
}

void OptionsMenu::DrawLabel(Graphics* g, const std::string& key, int x, int y, int justification)
{
    g->DrawTextAligned(LookupString(key), x, y, 0, justification);
}
