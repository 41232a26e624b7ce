#include "animation/AnimatorCommands.h"
#include "game/menus/LevelSelectMenu.h"

#include <optional>

#include "app/StringUtils.h"
#include "game/GameDataCheck.h"
#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileState.h"
#include "game/menus/LevelScreens.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "menus/MenuHost.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "widgets/ButtonWidget.h"

namespace {

// The look of a reached level's button by its result.
const char* const kLevelButtonBases[] = {"CurrentButton", "SelectButton", "ExpertSelectButton"};

// Centres the widget on the point.
void CentreOn(Widget& widget, const LevelSelectMenu::Point& point)
{
    widget.MoveWidget(static_cast<float>(point.x - widget.mWidth / 2), static_cast<float>(point.y - widget.mHeight / 2));
}

} // namespace

class LevelSelectMenu::InfoLayer : public Widget {
public:
    explicit InfoLayer(const LevelSelectMenu& menu) : mMenu(menu)
    {
        mMouseVisible = false;
        mZOrder = kInfoLayerZOrder;
        ResizeWidget(0, 0, menu.mWidth, menu.mHeight);
    }
    void Draw(Graphics* g) override { mMenu.DrawInfos(g); }

private:
    // Over the map and the level buttons.
    static constexpr int kInfoLayerZOrder = 1000;

    const LevelSelectMenu& mMenu;
};

LevelSelectMenu::LevelSelectMenu() : InterpreterMenu("levelselect")
{
    mTransition = true;
}

ButtonWidget* LevelSelectMenu::GetLevelButton(int level) const
{
    if (level < 0 || level >= GetLevelButtonCount())
        return nullptr;
    return dynamic_cast<ButtonWidget*>(mLevelButtons[level].Get());
}

int LevelSelectMenu::HandleCommand(const AnimationCommand& command)
{
    const std::string& name = command.mName;
    if (name == "point")
        mPoints.push_back(Point{GetParamInt("x", 0), GetParamInt("y", 0)});
    else if (name == "show-points")
        ShowPoints();
    else if (name == "level-info")
        PlaceInfo(mLevelNumber);
    else if (name == "country-info")
        PlaceInfo(mLevelName);
    else if (name == "complete-info")
        PlaceInfo(mProgress);
    else
        return kNotHandled;
    return kGoOn;
}

void LevelSelectMenu::PlaceInfo(InfoText& info)
{
    info.x = GetParamInt("x", 0);
    info.y = GetParamInt("y", 0);
    info.font = GetParamString("font");
}

void LevelSelectMenu::ShowPoints()
{
    if (gCurrentProfileState == nullptr)
        return;
    // A profile may have reached further than the content goes.
    const int lastLevel = gCurrentProfileState->GetPlayableLastLevel(PlayableLevelCount());
    for (int level = 0; level < static_cast<int>(mPoints.size()); ++level) {
        Widget* point = MakeMapPoint(level, lastLevel);
        AddChild(point);
        CentreOn(*point, mPoints[level]);
    }
    auto* marker = new AnimationWidget("level_select_marker", 0, 0, true);
    mMarker = marker->GetHandle();
    AddChild(marker);
    auto* infos = new InfoLayer(*this);
    mInfoLayer = infos->GetHandle();
    AddChild(infos);
    // A map with fewer points than the levels reached has no button for the
    // last one, nor has a level the data check refused: nothing is selected then.
    if (GetLevelButton(lastLevel) != nullptr)
        SelectLevel(lastLevel);
}

// A level the player has reached and the game offers is a button with the
// look of its result; a level further on, or one the data check refused, is
// a plain mark.
Widget* LevelSelectMenu::MakeMapPoint(int level, int lastLevel)
{
    const bool reached = level <= lastLevel;
    if (!reached || !IsLevelPlayable(level)) {
        // A refused level keeps its place among the buttons, with none there.
        if (reached)
            mLevelButtons.emplace_back();
        std::shared_ptr<Image> empty = LookupImage("SelectButtonEmpty");
        auto* mark = new DynamicWidget(0, 0, empty.get(), 1.0f);
        mark->KeepImage(empty);
        return mark;
    }
    // Looking the result up enters an unplayed level with its result 0.
    const int result = gCurrentProfileState->levelStates[level];
    const int look = result >= 0 && result <= kLevelDoneExpert ? result : kLevelNotDone;
    auto* button = new ButtonWidget(0, 0, kLevelButtonBases[look], "", false);
    button->mImageDownShift = 0;
    button->mListener = this;
    mLevelButtons.push_back(button->GetHandle());
    return button;
}

void LevelSelectMenu::SelectLevel(int level)
{
    ButtonWidget* button = GetLevelButton(level);
    if (button == nullptr || gCurrentProfileState == nullptr)
        return;
    mLevelNumber.text = FormatLocalized("level_select_levelnum", level + 1);
    mLevelName.text = level < static_cast<int>(gGrids.size()) ? LookupString(gGrids[level].background) : "";
    mProgress.text = LookupString(StrFormat("level_progress%d", gCurrentProfileState->GetLevelState(level)));
    mSelectedLevel = level;
    if (auto* marker = dynamic_cast<DynamicWidget*>(mMarker.Get()))
        marker->MoveTo(button->mX + button->mWidth * 0.5f, button->mY + button->mHeight * 0.5f, kLeaveUnchanged, 0, 0,
                       0, false, 0, 0);
    MarkDirty();
}

void LevelSelectMenu::ButtonPress(int id)
{
    for (int level = 0; level < GetLevelButtonCount(); ++level) {
        Widget* button = mLevelButtons[level].Get();
        if (button == nullptr || button->mId != id)
            continue;
        if (level == mSelectedLevel)
            OpenLevelIntro(level);
        else
            SelectLevel(level);
        return;
    }
}

void LevelSelectMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (action == "back") {
        GetMenuHost().ShowMainMenu();
        RemoveFromParent();
    } else if (action == "play" && mSelectedLevel >= 0) {
        OpenLevelIntro(mSelectedLevel);
    }
}

// The intro's board ends where its content does, across the board at the
// map's foot: the foot's words go, so none shows cut under the intro. The
// map does not come back from under the intro.
void LevelSelectMenu::OpenLevelIntro(int level)
{
    if (Widget* infos = mInfoLayer.Get())
        infos->SetVisible(false);
    ShowLevelIntro(level, false);
}

void LevelSelectMenu::DrawInfos(Graphics* g) const
{
    if (mLevelNumber.text.empty())
        return;
    g->SetColor(Color::FromRgb(255, 255, 255));
    for (const InfoText* info : {&mLevelNumber, &mLevelName, &mProgress})
        DrawInfo(g, *info);
}

void LevelSelectMenu::DrawInfo(Graphics* g, const InfoText& info) const
{
    const std::optional<std::shared_ptr<Font>> font = FontTable().Find(info.font);
    g->SetFont(font ? font->get() : nullptr);
    g->DrawTextAligned(info.text, info.x, info.y, 0, kJustifyCentre);
}

void LevelSelectMenu::DescribeCommands(AnimatorCommands& commands)
{
    commands.Describe("point", {{"x"}, {"y"}});
    commands.Describe("show-points", {});
    for (const char* name : {"level-info", "country-info", "complete-info"})
        commands.Describe(name, {{"x"}, {"y"}, {"font"}});
}
