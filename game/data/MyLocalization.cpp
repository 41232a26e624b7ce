/*
 * Renames the per-level texts of "localization.xml" by counting "level" elements, then hands every
 * element to Localization.
 */
#include "game/data/MyLocalization.h"

#include "app/StringUtils.h"
#include "resources/Localization.h"

namespace {

bool IsPerLevelText(const std::string& tag)
{
    return tag == "intro" || tag == "complete" || tag == "expert" || tag == "fail";
}

class MyLocalization : public Localization {
protected:
    void OnElement(const std::string& tag) override
    {
        if (tag == "level")
            ++mLevel;
        else if (IsPerLevelText(tag))
            Localization::OnElement(StrFormat("level%d_%s", mLevel, tag.c_str()));
        else
            Localization::OnElement(tag);
    }

private:
    int mLevel = -1;
};

} // namespace

bool LoadMyLocalization(const std::string& path)
{
    MyLocalization reader;
    return reader.ParseXMLFile(path);
}
