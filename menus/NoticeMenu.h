#pragma once

#include <map>
#include <string>

#include "menus/DialogMenu.h"

class AnimatorCommands;

// A one-message dialog run by the script "notice_menu", which reads the
// variables "title" and "text" (the localized key + "_title" and + "_text")
// and "text-font" (the font to write the text in). Each "[name]" in the text
// stands for the field of that name.
class NoticeMenu : public DialogMenu {
public:
    using Fields = std::map<std::string, std::string>;

    NoticeMenu(const std::string& textKey, Widget* screenBelow, const std::string& fontName,
               const Fields& fields = {});
};

// "notice-menu": shows a notice for the text key and, unless "continue" is
// true, waits until it closes; meanwhile, unless "unpause" is false, the
// screen whose script it is keeps running behind the notice.
void RegisterNoticeMenuCommand(AnimatorCommands& commands);
