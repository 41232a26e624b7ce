/*
 * Sizes the board to the application window when an application exists. Each update step advances
 * the play-time counter by one centisecond, carrying into minutes and hours. Attaching opens the
 * start screen and detaching logs the total. While paused, the board draws a half-transparent
 * black cover with a centred "paused" text above its siblings. Play time comes from the
 * overridable GetPlayTime, so a board that returns null counts and logs nothing.
 */
#include "widgets/Board.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "resources/FontsStats.h"
#include "resources/Localization.h"
#include "resources/PlayTime.h"
#include "text/Font.h"

#include <climits>
#include <memory>

namespace {

// 60 seconds of 100 centiseconds each.
constexpr int kCentisecondsPerMinute = 6000;
constexpr int kMinutesPerHour = 60;

} // namespace

Board::Board()
{
    if (gAppBase != nullptr)
        ResizeWidget(0, 0, gAppBase->GetAppWidth(), gAppBase->GetAppHeight());
}

void Board::UpdateStep()
{
    PlayTime* playTime = GetPlayTime();
    if (playTime == nullptr)
        return;
    ++playTime->centiseconds;
    // Carries into minutes: at 5999 the step reaches 6000, which becomes 0 plus one minute.
    // Subtracting rather than zeroing keeps any excess.
    if (playTime->centiseconds >= kCentisecondsPerMinute) {
        ++playTime->minutes;
        playTime->centiseconds -= kCentisecondsPerMinute;
    }
    // Checked in the same step, so minutes reaching 60 carry into hours at once.
    if (playTime->minutes >= kMinutesPerHour) {
        playTime->minutes -= kMinutesPerHour;
        ++playTime->hours;
    }
}

void Board::AttachedToManager(WidgetManager* manager)
{
    Widget::AttachedToManager(manager);
    ShowStartScreen();
}

void Board::DetachedFromManager(WidgetManager* manager)
{
    if (const PlayTime* playTime = GetPlayTime()) {
        // Integer division turns centiseconds into whole seconds; 1 hour, 5 minutes and 4270
        // centiseconds log as 1:05:42.
        LogMessage(StrFormat("Total play time: %d:%02d:%02d", playTime->hours, playTime->minutes,
                             playTime->centiseconds / 100),
                   true);
    }
    Widget::DetachedFromManager(manager);
}

void Board::Draw(Graphics* g)
{
    // Unpaused, the board draws nothing of its own.
    if (!mPaused)
        return;
    g->SetColor(Color::FromRgba(0, 0, 0, 128));
    g->FillRect(0, 0, mWidth, mHeight);
    // Held for the draw: the catalogue may let the font go meanwhile.
    const std::shared_ptr<Font> font = FontTable().Lookup("large");
    g->SetFont(font.get());
    g->SetColor(gColorWhite);
    g->DrawTextAligned(LookupString("paused"), mWidth / 2, mHeight / 2, 0, kJustifyCentre);
}

void Board::SetPaused(bool paused)
{
    mPaused = paused;
    // INT_MAX places the board above any sibling by z-order and priority; 0 puts both back to the
    // default.
    mZOrder = paused ? INT_MAX : 0;
    mPriority = paused ? INT_MAX : 0;
    // Outside a container the z-order alone places the board when it is added.
    if (mParent != nullptr) {
        if (paused)
            mParent->BringToFront(this);
        else
            mParent->BringToBack(this);
    }
    MarkDirty();
}
