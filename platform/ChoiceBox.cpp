/*
 * Shows a question with several buttons through SDL's message box. The title, text and each label
 * are converted from Latin-1 to UTF-8, and each label becomes a button whose id is its index, so
 * the id SDL returns is the answer.
 */
#include "platform/ChoiceBox.h"

#include "platform/Text8.h"

#include <SDL.h>

namespace platform {
namespace {

Uint32 SdlIconFlag(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    }
    // Reached only for a value outside the three named icons, which then shows as an error.
    return SDL_MESSAGEBOX_ERROR;
}

} // namespace

int ShowChoiceBox(std::string_view title, std::string_view text, MessageBoxIcon icon,
                  const std::vector<std::string>& buttons)
{
    const std::string utf8Title = Latin1ToUtf8(title);
    const std::string utf8Text = Latin1ToUtf8(text);
    std::vector<std::string> utf8Labels;
    for (const std::string& label : buttons)
        utf8Labels.push_back(Latin1ToUtf8(label));
    std::vector<SDL_MessageBoxButtonData> buttonData;
    for (size_t i = 0; i < utf8Labels.size(); ++i)
        buttonData.push_back({0, static_cast<int>(i), utf8Labels[i].c_str()});
    const SDL_MessageBoxData box = {SdlIconFlag(icon), nullptr, utf8Title.c_str(), utf8Text.c_str(),
                                    static_cast<int>(buttonData.size()), buttonData.data(), nullptr};
    int answer = -1;
    // SDL_ShowMessageBox returns 0 when the box was shown and answered.
    if (SDL_ShowMessageBox(&box, &answer) == 0)
        return answer;
    // No display: the text still reaches the user, and nothing is chosen.
    ShowMessageBox(title, text, icon);
    return -1;
}

} // namespace platform
