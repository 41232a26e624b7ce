/*
 * Holds the strings the player reads and fills them from localization elements. "id" and "pair"
 * store their attribute values, with a pair making "_title" and "_text" keys. Any other element's
 * name waits in mPendingTag until its text arrives. Every stored string has "[br]" turned into a
 * newline.
 */
#include "resources/Localization.h"

#include "app/StringUtils.h"
#include "platform/NeverDestroyed.h"

NameTable<std::string>& StringTable()
{
    static platform::NeverDestroyed<NameTable<std::string>> table;
    return *table;
}

std::string LookupString(const std::string& key)
{
    return StringTable().Lookup(key);
}

std::string ReplaceLineBreakMarkup(const std::string& text)
{
    return StringReplaceAll(text, "[br]", "\n");
}

void Localization::OnElement(const std::string& tag)
{
    if (tag == "id") {
        StringTable().Set(GetAttribute("tag"), ReplaceLineBreakMarkup(GetAttribute("value")));
    } else if (tag == "pair") {
        std::string key = GetAttribute("tag");
        StringTable().Set(key + "_title", ReplaceLineBreakMarkup(GetAttribute("title")));
        StringTable().Set(key + "_text", ReplaceLineBreakMarkup(GetAttribute("text")));
    } else {
        mPendingTag = tag;
    }
}

void Localization::OnText(const std::string& text)
{
    StringTable().Set(mPendingTag, ReplaceLineBreakMarkup(text));
    mPendingTag.clear();
}
