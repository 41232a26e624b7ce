#include "menus/NoticeMenu.h"

#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "resources/Localization.h"

namespace {

// One pass, so a field's value is never read for fields itself.
std::string FillFields(const std::string& text, const NoticeMenu::Fields& fields)
{
    std::string filled;
    size_t done = 0;
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        if (close == std::string::npos)
            break;
        const auto field = fields.find(text.substr(open + 1, close - open - 1));
        if (field == fields.end())
            continue;
        filled.append(text, done, open - done);
        filled += field->second;
        done = close + 1;
        open = close;
    }
    return filled.append(text, done);
}

} // namespace

NoticeMenu::NoticeMenu(const std::string& textKey, Widget* screenBelow, const std::string& fontName,
                       const Fields& fields)
    : DialogMenu(screenBelow)
{
    SetVariable("title", LookupString(textKey + "_title"));
    SetVariable("text", FillFields(LookupString(textKey + "_text"), fields));
    SetVariable("text-font", fontName);
    StartScriptByName("notice_menu");
}

namespace {

constexpr const char* kNoticeFont = "menu";

CommandOutcome ShowNotice(Animator& animator, const AnimationCommand&, Widget*)
{
    if (Widget* earlier = animator.GetNoticeMenu())
        earlier->RemoveFromParent();
    auto* notice = new NoticeMenu(animator.GetParamString("text"), nullptr, kNoticeFont);
    animator.GetDispatch().AddWatchedWidget(notice);
    std::function<void()> whenClosed;
    const bool waits = !animator.GetParamBool("continue", false);
    auto* screen = dynamic_cast<Menu*>(animator.GetRootWidget());
    if (waits && screen != nullptr && animator.GetParamBool("unpause", true)) {
        // The screen behind the notice runs on until the notice closes.
        const bool before = screen->SetPauseWhenUnfocused(false);
        whenClosed = [screen = screen->GetHandle(), before] {
            if (auto* menu = dynamic_cast<Menu*>(screen.Get()))
                menu->SetPauseWhenUnfocused(before);
        };
    }
    animator.SetNoticeMenu(notice, whenClosed);
    AddMenu(notice);
    // With "continue" the script goes on at once rather than stopping on
    // this command for good.
    if (!waits)
        return CommandOutcome::Done;
    // A notice that closed as it opened has nothing to wait for.
    if (animator.GetNoticeMenu() == nullptr) {
        if (whenClosed)
            whenClosed();
        return CommandOutcome::Done;
    }
    animator.Wait(WaitState::NoticeMenu);
    return CommandOutcome::Suspend;
}

} // namespace

void RegisterNoticeMenuCommand(AnimatorCommands& commands)
{
    commands.Register(DispatchGroup::Timing, "notice-menu", ShowNotice, {{"text"}, {"continue"}, {"unpause"}});
}
