#pragma once

#include <string>
#include <vector>

#include "app/ObjectRegistry.h"
#include "menus/InterpreterMenu.h"

class AnimatorCommands;
class ButtonWidget;

// The level map, run by the script "levelselect": the script gives the
// map's points, one per level, and asks for the map; the levels the player
// has reached that the game offers (both level files describe them and the
// data check passes them) become buttons with the look of their result, a
// marker shows the selected one with its number, name and progress, and
// pressing the selected level again (or "play") opens its intro.
class LevelSelectMenu : public InterpreterMenu {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    LevelSelectMenu();

    // Teaches the script checker the map's commands.
    static void DescribeCommands(AnimatorCommands& commands);

    int HandleCommand(const AnimationCommand& command) override;
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
    // Level buttons act on the press.
    void ButtonPress(int id) override;
    using InterpreterMenu::ButtonPress;

    void SelectLevel(int level);
    // -1 before the map is built and when the last level reached has no button.
    int GetSelectedLevel() const { return mSelectedLevel; }
    // The button of the level; null for a level without one.
    ButtonWidget* GetLevelButton(int level) const;
    // The levels reached that have a point on the map, offered or not.
    int GetLevelButtonCount() const { return static_cast<int>(mLevelButtons.size()); }
    Widget* GetMarker() const { return mMarker.Get(); }

    // A text under the map with where and in which font it is drawn.
    struct InfoText {
        std::string text;
        int x = 0;
        int y = 0;
        std::string font;
    };
    const InfoText& GetLevelNumberText() const { return mLevelNumber; }
    const InfoText& GetLevelNameText() const { return mLevelName; }
    const InfoText& GetProgressText() const { return mProgress; }

private:
    // Draws the texts over the map that the script puts on the menu.
    class InfoLayer;

    void ShowPoints();
    void OpenLevelIntro(int level);
    Widget* MakeMapPoint(int level, int lastLevel);
    void PlaceInfo(InfoText& info);
    void DrawInfo(Graphics* g, const InfoText& info) const;
    void DrawInfos(Graphics* g) const;

    std::vector<Handle<Widget>> mLevelButtons;
    std::vector<Point> mPoints;
    int mSelectedLevel = -1;
    Handle<Widget> mMarker;
    Handle<Widget> mInfoLayer;
    InfoText mLevelNumber;
    InfoText mLevelName;
    InfoText mProgress;
};
