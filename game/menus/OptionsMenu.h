#pragma once

#include <string>

#include "menus/DialogMenu.h"
#include "widgets/CheckboxListener.h"
#include "widgets/SliderListener.h"

class Checkbox;
class Slider;

// The options dialog, opened from the main menu ("main-menu") or from a
// level's toolbar ("game"): music and sound volumes and the mouse speed act
// while their sliders move; custom cursors, full screen and stretching take
// effect when the dialog closes. Its script "options_menu" may also ask to
// restart the level or to leave for the main menu, each behind a question.
class OptionsMenu : public DialogMenu, public SliderListener, public CheckboxListener {
public:
    static constexpr int kMaxMouseSpeed = 20;

    // The level index is -1 from the main menu.
    OptionsMenu(const std::string& openerName, int levelIndex);

    void Draw(Graphics* g) override;
    void Close() override;
    // Restart and the main menu take the dialog away without closing it:
    // the boxes count all the same.
    void DetachedFromManager(WidgetManager* manager) override;
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
    void SliderChanged(int id, double value) override;
    void SliderSettled(int id, double value) override;
    void CheckboxChecked(int id, bool checked) override;
    // Once, however the dialog goes; the program's own ending counts too,
    // before it writes its settings.
    void ApplyCheckboxes();

    // The mouse speed 1..20 as a slider value 0..1 and back.
    static double MouseSpeedToValue(int speed);
    static int ValueToMouseSpeed(double value);

    Slider* GetMusicSlider() const { return mMusicSlider; }
    Slider* GetSoundSlider() const { return mSoundSlider; }
    Slider* GetMouseSlider() const { return mMouseSlider; }
    Checkbox* GetCursorsBox() const { return mCursorsBox; }
    Checkbox* GetFullScreenBox() const { return mFullScreenBox; }
    Checkbox* GetStretchBox() const { return mStretchBox; }
    const std::string& GetOpenerName() const { return mOpenerName; }
    int GetLevelIndex() const { return mLevelIndex; }

private:
    Slider* AddSlider(int x, double value);
    Checkbox* AddCheckbox(int x, bool checked);
    void ShowFullScreenDependents();
    void StackVisibleRows();
    void DrawLabel(Graphics* g, const std::string& key, int x, int y, int justification);

    std::string mOpenerName;
    int mLevelIndex;
    // Children of the dialog, which owns them.
    Slider* mMusicSlider = nullptr;
    Slider* mSoundSlider = nullptr;
    Slider* mMouseSlider = nullptr;
    Checkbox* mCursorsBox = nullptr;
    Checkbox* mFullScreenBox = nullptr;
    Checkbox* mStretchBox = nullptr;
    bool mCheckboxesApplied = false;
};
