/*
 * Carries text between the program's Latin-1 and SDL's UTF-8 clipboard, converting in both
 * directions.
 */
#include "platform/Clipboard.h"

#include "platform/Text8.h"

#include <SDL.h>

namespace platform {

bool SetClipboardText(std::string_view text)
{
    return SDL_SetClipboardText(Latin1ToUtf8(text).c_str()) == 0;
}

std::string GetClipboardText()
{
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return {};
    std::string text = Utf8ToLatin1(utf8);
    // SDL allocates the text it returns, so it is freed only after it has been copied.
    SDL_free(utf8);
    return text;
}

} // namespace platform
