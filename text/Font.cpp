/*
 * Default measuring and drawing for fonts: zero widths, kerning ignored, and nothing drawn, unless
 * a subclass overrides them.
 */
#include "text/Font.h"

int Font::StringWidth(const std::string&)
{
    return 0;
}

int Font::CharWidth(char character)
{
    return StringWidth(std::string(1, character));
}

int Font::CharWidthKern(char character, char)
{
    return CharWidth(character);
}

void Font::DrawString(Graphics*, int, int, const std::string&, const Color&, const FloatRect&) {}
