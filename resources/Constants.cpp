/*
 * Fills the constant tables from "constants.xml". Constructing a Constants loads the file, and
 * each element's tag picks the table. Sound, voice and music names are stored in the int table as
 * their looked-up ids.
 */
#include "resources/Constants.h"

#include "resources/ConstantTables.h"
#include "resources/SoundTables.h"

Constants::Constants()
{
    LoadPropertiesFile("constants.xml");
}

void Constants::OnElement(const std::string& tag)
{
    // The key is the "tag" attribute, not the element name.
    std::string name = GetAttribute("tag");
    if (tag == "int")
        IntConstantTable().Set(name, GetIntAttribute("value"));
    else if (tag == "real")
        FloatConstantTable().Set(name, GetFloatAttribute("value"));
    else if (tag == "color")
        ColorConstantTable().Set(name, Color{GetIntAttributeOr("red", 0), GetIntAttributeOr("green", 0),
                                             GetIntAttributeOr("blue", 0), GetIntAttributeOr("alpha", 255)});
    else if (tag == "sound")
        IntConstantTable().Set(name, LookupSound(GetAttribute("value")));
    else if (tag == "voice")
        IntConstantTable().Set(name, LookupVoice(GetAttribute("value")));
    else if (tag == "music")
        IntConstantTable().Set(name, LookupMusic(GetAttribute("value")));
}

void LoadConstants()
{
    Constants reader;
}
