/*
 * One reader type serves two passes over "fonts.xml". A counting pass only tallies font and alias
 * elements, while a loading pass builds each font into the shared font table and steps the
 * progress callback after every element. Image fonts come from a "path" under "fonts/", and system
 * fonts come from face and size. The first font's copy becomes the default under "".
 */
#include "resources/FontsStats.h"

#include "platform/NeverDestroyed.h"
#include "text/ImageFont.h"
#include "text/SysFont.h"

NameTable<std::shared_ptr<Font>>& FontTable()
{
    static platform::NeverDestroyed<NameTable<std::shared_ptr<Font>>> table;
    return *table;
}

Fonts::Fonts(bool counting, D3DInterface& renderer, std::function<void()> stepLoadingProgress)
    : mCounting(counting), mRenderer(renderer), mStepLoadingProgress(std::move(stepLoadingProgress))
{
    LoadPropertiesFile("fonts.xml");
}

void Fonts::OnElement(const std::string& tag)
{
    const bool defines = tag == "font" || tag == "alias";
    if (mCounting) {
        mCount += defines ? 1 : 0;
        return;
    }
    if (tag == "font")
        AddFont();
    else if (tag == "alias")
        AddAlias();
    // Loading takes one step for every element, whatever its tag.
    if (mStepLoadingProgress)
        mStepLoadingProgress();
}

std::shared_ptr<Font> Fonts::MakeFont()
{
    const std::string path = GetAttribute("path");
    if (!path.empty()) {
        // Batching is on unless a "batch" attribute turns it off.
        const bool batched = !HasAttribute("batch") || GetBoolAttribute("batch");
        return std::make_shared<ImageFont>(mRenderer, "fonts/" + path, batched,
                                           GetFloatAttributeOr("scale", 1.0f));
    }
    auto font = std::make_shared<SysFont>(mRenderer, GetAttribute("face"), GetIntAttribute("size"),
                                          GetBoolAttribute("bold"), GetBoolAttribute("italics"),
                                          GetBoolAttribute("underline"));
    font->SetShadow(GetBoolAttribute("shadow"));
    return font;
}

void Fonts::AddFont()
{
    std::shared_ptr<Font> font = MakeFont();
    FontTable().Set(GetAttribute("name"), font);
    if (HasAttribute("line-spacing-offset"))
        font->SetLineSpacingOffset(GetIntAttribute("line-spacing-offset"));
    font->SetColor(Color::FromRgba(GetIntAttributeOr("red", 255), GetIntAttributeOr("green", 255),
                                   GetIntAttributeOr("blue", 255), GetIntAttributeOr("alpha", 255)));
    // Lookup returns null while there is no default yet, so only the first font is copied to "".
    // The copy is made after its spacing and colour have been set.
    if (!FontTable().Lookup(""))
        FontTable().Set("", font->Duplicate());
}

// An alias of a font not defined before it in the file has nothing to copy
// and makes no entry.
void Fonts::AddAlias()
{
    const std::string target = GetAttribute("font");
    // Contains is checked first so that a missing target is not added as an empty entry by Lookup.
    if (!FontTable().Contains(target))
        return;
    if (std::shared_ptr<Font> font = FontTable().Lookup(target))
        FontTable().Set(GetAttribute("name"), font->Duplicate());
}

std::unique_ptr<Fonts> LoadFonts(bool counting, D3DInterface& renderer, std::function<void()> stepLoadingProgress)
{
    return std::make_unique<Fonts>(counting, renderer, std::move(stepLoadingProgress));
}

void FreeAllFonts()
{
    // Empties the table, its undefined names included, and drops the returned map at once.
    FontTable().TakeAll();
}
