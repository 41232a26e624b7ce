/*
 * Defines the commands of the font descriptor language and what each changes in the font data.
 * HandleCommand finds the command's name in kCommands without regard to case, checks the item
 * count, and calls the matching member, so Item can index the command without bounds checks. Each
 * command resolves its parameters through the reader's DataTo helpers and the parameter helpers.
 * It then writes a layer field, a glyph entry through GlyphFor, the character map or a definition.
 * A layer must be created before commands can name it, and its image must be set before glyph
 * rectangles are mapped onto it.
 */
#include "text/FontData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "graphics/Image.h"
#include "graphics/ImageFlags.h"

namespace {

// A fraction of the file as a channel value, truncated; kept within int.
int ChannelFromFraction(double fraction)
{
    // Examples: 0.5 gives 127, 1.0 gives 255 and -0.1 gives -25. Values past 1 go past 255, so 2.0
    // gives 510, because only the int range is clamped.
    return static_cast<int>(std::clamp(std::trunc(fraction * 255.0), double(INT32_MIN), double(INT32_MAX)));
}

const DataElement& Item(const ListDataElement& command, size_t index)
{
    // There is no bounds check, because callers index only below the item count HandleCommand has
    // verified.
    return *command.mItems[index];
}

std::unique_ptr<DataElement> NumberToken(int64_t value)
{
    // Numbers made here are stored as tokens, the same form a written number takes.
    return std::make_unique<SingleDataElement>(std::to_string(value));
}

} // namespace

struct FontData::Command {
    const char* name;
    size_t items;   // the command's name included
    bool (*run)(FontData& data, const ListDataElement& command);
};

// Entries are searched linearly in this order; each count includes the name, so "Define a b" has 3
// items.
const FontData::Command FontData::kCommands[] = {
    {"Define", 3, [](FontData& d, const ListDataElement& c) { return d.Define(c); }},
    {"CreateHorzSpanRectList", 4, [](FontData& d, const ListDataElement& c) { return d.CreateHorzSpanRectList(c); }},
    {"SetDefaultPointSize", 2, [](FontData& d, const ListDataElement& c) { return d.SetDefaultPointSize(c); }},
    {"SetCharMap", 3, [](FontData& d, const ListDataElement& c) { return d.SetCharMap(c); }},
    {"CreateLayer", 2, [](FontData& d, const ListDataElement& c) { return d.CreateLayer(c); }},
    {"CreateLayerFrom", 3, [](FontData& d, const ListDataElement& c) { return d.CreateLayerFrom(c); }},
    {"LayerRequireTags", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerAddTags(c, &FontLayer::mRequiredTags); }},
    {"LayerExcludeTags", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerAddTags(c, &FontLayer::mExcludedTags); }},
    {"LayerPointRange", 4, [](FontData& d, const ListDataElement& c) { return d.LayerPointRange(c); }},
    {"LayerSetPointSize", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetNumber(c, &FontLayer::mPointSize); }},
    {"LayerSetImage", 3, [](FontData& d, const ListDataElement& c) { return d.LayerSetImage(c); }},
    {"LayerSetDrawMode", 3, [](FontData& d, const ListDataElement& c) { return d.LayerSetDrawMode(c); }},
    {"LayerSetColorMult", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetColor(c, &FontLayer::mColorMult); }},
    {"LayerSetColorAdd", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetColor(c, &FontLayer::mColorAdd); }},
    {"LayerSetAscent", 3, [](FontData& d, const ListDataElement& c) { return d.LayerSetNumber(c, &FontLayer::mAscent); }},
    {"LayerSetAscentPadding", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetNumber(c, &FontLayer::mAscentPadding); }},
    {"LayerSetLineSpacingOffset", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetNumber(c, &FontLayer::mLineSpacingOffset); }},
    {"LayerSetOffset", 3, [](FontData& d, const ListDataElement& c) { return d.LayerSetOffset(c); }},
    {"LayerSetCharWidths", 4,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetCharNumbers(c, &CharData::mWidth); }},
    {"LayerSetSpacing", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetNumber(c, &FontLayer::mSpacing); }},
    {"LayerSetImageMap", 4, [](FontData& d, const ListDataElement& c) { return d.LayerSetImageMap(c); }},
    {"LayerSetCharOffsets", 4, [](FontData& d, const ListDataElement& c) { return d.LayerSetCharOffsets(c); }},
    {"LayerSetKerningPairs", 4, [](FontData& d, const ListDataElement& c) { return d.LayerSetKerningPairs(c); }},
    {"LayerSetBaseOrder", 3,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetNumber(c, &FontLayer::mBaseOrder); }},
    {"LayerSetCharOrders", 4,
     [](FontData& d, const ListDataElement& c) { return d.LayerSetCharNumbers(c, &CharData::mOrder); }},
};

bool FontData::HandleCommand(ListDataElement& command)
{
    // Item 0 is always a token here, because ParseDescriptorLine refuses a command that starts
    // with a list.
    const std::string name = StringToUpper(static_cast<const SingleDataElement&>(Item(command, 0)).mText);
    for (const Command& candidate : kCommands) {
        if (name != StringToUpper(candidate.name))
            continue;
        // A known name with the wrong item count is reported and not searched further.
        if (command.mItems.size() != candidate.items)
            return Error("Invalid Number of Parameters");
        return candidate.run(*this, command);
    }
    return Error("Unknown Command");
}

bool FontData::Define(const ListDataElement& command)
{
    const DataElement& name = Item(command, 1);
    // The name must be a token that is not a number, sign or quoted string, since such tokens are
    // never looked up.
    if (name.mIsList || IsImmediate(static_cast<const SingleDataElement&>(name).mText))
        return InvalidType();
    const std::string& key = static_cast<const SingleDataElement&>(name).mText;
    // The old definition is removed before the value is resolved, so the value cannot use the
    // name's previous meaning: "Define w (w, 1)" then fails to dereference w.
    RemoveDefine(key);
    const DataElement& value = Item(command, 2);
    if (value.mIsList) {
        auto resolved = std::make_unique<ListDataElement>();
        // A list value is resolved now, so later changes to the names it used do not change it.
        if (!Dereference(static_cast<const ListDataElement&>(value), *resolved))
            return false;
        SetDefine(key, std::move(resolved));
        return true;
    }
    const DataElement* named = GetDefine(static_cast<const SingleDataElement&>(value).mText);
    // A single value that names a definition copies that definition; otherwise the token is stored
    // as written, quotes included, for DataToString to unquote later.
    SetDefine(key, named ? named->Duplicate() : value.Duplicate());
    return true;
}

bool FontData::CreateHorzSpanRectList(const ListDataElement& command)
{
    const DataElement& name = Item(command, 1);
    std::vector<int> rect;
    std::vector<int> widths;
    // The rectangle is x, y, width and height; its width item is unused, because the widths list
    // gives each span's width.
    if (name.mIsList || !DataToIntVector(Item(command, 2), rect) || rect.size() != 4 ||
        !DataToIntVector(Item(command, 3), widths))
        return InvalidType();
    auto spans = std::make_unique<ListDataElement>();
    // Spans run left to right from x, each starting where the last one ended: rect (10, 20, 0, 16)
    // with widths (5, 7) defines ((10, 20, 5, 16), (15, 20, 7, 16)). x is kept in 64 bits so a
    // long width list cannot wrap.
    int64_t x = rect[0];
    for (int width : widths) {
        auto span = std::make_unique<ListDataElement>();
        for (int64_t value : {x, int64_t(rect[1]), int64_t(width), int64_t(rect[3])})
            span->mItems.push_back(NumberToken(value));
        spans->mItems.push_back(std::move(span));
        x += width;
    }
    // Unlike Define, this replaces the old definition directly and does not check whether the name
    // is immediate.
    SetDefine(static_cast<const SingleDataElement&>(name).mText, std::move(spans));
    return true;
}

bool FontData::SetDefaultPointSize(const ListDataElement& command)
{
    return GetNumber(Item(command, 1), mDefaultPointSize);
}

bool FontData::SetCharMap(const ListDataElement& command)
{
    std::vector<std::string> from;
    std::vector<std::string> to;
    if (!GetCharacters(Item(command, 1), from) || !GetCharacters(Item(command, 2), to) ||
        !CheckRowCount(from.size(), to.size()))
        return false;
    // Both rows must be single characters; a bad row is skipped and reported after the other rows
    // are mapped.
    return ApplyRows(from, [&](int, size_t row) {
        if (to[row].size() != 1)
            return false;
        mCharMap[static_cast<unsigned char>(from[row][0])] = static_cast<unsigned char>(to[row][0]);
        return true;
    });
}

bool FontData::CreateLayer(const ListDataElement& command)
{
    const DataElement& name = Item(command, 1);
    if (name.mIsList)
        return InvalidType();
    AddLayer(static_cast<const SingleDataElement&>(name).mText, std::make_unique<FontLayer>(this));
    return true;
}

bool FontData::CreateLayerFrom(const ListDataElement& command)
{
    const DataElement& name = Item(command, 1);
    FontLayer* source = nullptr;
    if (name.mIsList)
        return InvalidType();
    if (!GetLayerParameter(Item(command, 2), source))
        return false;
    // The new layer starts as a copy of the named layer's current settings.
    AddLayer(static_cast<const SingleDataElement&>(name).mText, std::make_unique<FontLayer>(*source));
    return true;
}

bool FontData::LayerAddTags(const ListDataElement& command, std::vector<std::string> FontLayer::*tags)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> added;
    if (!GetLayerParameter(Item(command, 1), layer))
        return false;
    if (!DataToStringVector(Item(command, 2), added))
        return InvalidType();
    for (const std::string& tag : added)
        (layer->*tags).push_back(StringToUpper(tag));
    return true;
}

bool FontData::LayerPointRange(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    int minimum = 0;
    int maximum = 0;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetNumber(Item(command, 2), minimum) ||
        !GetNumber(Item(command, 3), maximum))
        return false;
    layer->mMinPointSize = minimum;
    layer->mMaxPointSize = maximum;
    return true;
}

bool FontData::LayerSetNumber(const ListDataElement& command, int FontLayer::*field)
{
    FontLayer* layer = nullptr;
    int value = 0;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetNumber(Item(command, 2), value))
        return false;
    // The member pointer picks the field, so one routine serves point size, ascent, spacing and
    // the other single-number commands.
    layer->*field = value;
    return true;
}

bool FontData::LayerSetImage(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    std::string name;
    if (!GetLayerParameter(Item(command, 1), layer))
        return false;
    if (!DataToString(Item(command, 2), name))
        return InvalidType();
    // The image name is resolved against the descriptor's own folder and also serves as the cache
    // key in ObtainImage. A missing image leaves the layer's image null without an error.
    layer->mImage = ObtainImage(name, ResolveRelativePath(name, GetFileDir(GetFileName())));
    // In batched mode, kImageMinSubdivide is added to whatever flags the image already has.
    if (mBatched && layer->mImage)
        layer->mImage->SetImageFlags(layer->mImage->GetImageFlags() | kImageMinSubdivide);
    return true;
}

bool FontData::LayerSetDrawMode(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    int mode = 0;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetNumber(Item(command, 2), mode))
        return false;
    // Only 0 and 1 are accepted as draw modes.
    if (mode != 0 && mode != 1)
        return InvalidType();
    layer->mDrawMode = mode;
    return true;
}

bool FontData::LayerSetColor(const ListDataElement& command, Color FontLayer::*field)
{
    FontLayer* layer = nullptr;
    std::vector<double> reals;
    // The colour needs exactly four reals: red, green, blue and alpha, each a fraction of full
    // channel value.
    if (!GetLayerParameter(Item(command, 1), layer) || !GetReals(Item(command, 2), 4, reals))
        return false;
    layer->*field = Color::FromRgba(ChannelFromFraction(reals[0]), ChannelFromFraction(reals[1]),
                                    ChannelFromFraction(reals[2]), ChannelFromFraction(reals[3]));
    return true;
}

bool FontData::LayerSetOffset(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    if (!GetLayerParameter(Item(command, 1), layer))
        return false;
    // The offset must be exactly two integers, x then y.
    if (!DataToIntVector(Item(command, 2), offset) || offset.size() != 2)
        return InvalidType();
    layer->mOffsetX = offset[0];
    layer->mOffsetY = offset[1];
    return true;
}

bool FontData::LayerSetCharNumbers(const ListDataElement& command, int CharData::*field)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> characters;
    std::vector<int> values;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetCharacters(Item(command, 2), characters))
        return false;
    if (!DataToIntVector(Item(command, 3), values))
        return InvalidType();
    if (!CheckRowCount(characters.size(), values.size()))
        return false;
    // The member pointer picks width or draw order, and GlyphFor gives the glyph entry to write.
    return ApplyRows(characters, [&](int code, size_t row) {
        layer->GlyphFor(code).*field = values[row];
        return true;
    });
}

bool FontData::LayerSetImageMap(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> characters;
    ListDataElement rects;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetCharacters(Item(command, 2), characters))
        return false;
    if (!DataToList(Item(command, 3), rects))
        return InvalidType();
    if (!CheckRowCount(characters.size(), rects.mItems.size()))
        return false;
    // Rectangles are checked against the image, so LayerSetImage must come first and must have
    // found its image.
    if (!layer->mImage)
        return Error("Layer image not set");
    // The image sizes and the sums below are 64-bit, so x + width cannot overflow an int.
    const int64_t imageWidth = layer->mImage->GetWidth();
    const int64_t imageHeight = layer->mImage->GetHeight();
    bool allApplied = true;
    for (size_t row = 0; row < characters.size(); ++row) {
        std::vector<int> rect;
        if (characters[row].size() != 1 || !DataToIntVector(*rects.mItems[row], rect) || rect.size() != 4) {
            allApplied = false;
            continue;
        }
        // A negative size would reach outside the image as surely as a
        // rectangle past its edge.
        const int64_t x = rect[0], y = rect[1], width = rect[2], height = rect[3];
        // Example: in a 100-pixel-wide image, x 90 with width 20 reaches 110 and is refused. The
        // command stops at that row, keeping the rows set before it and skipping the height
        // update.
        if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > imageWidth || y + height > imageHeight)
            return Error("Image rectangle out of bounds");
        layer->GlyphFor(GlyphCode(characters[row][0])).mRect = IntRect{rect[0], rect[1], rect[2], rect[3]};
    }
    // The layer height is recomputed from the rectangles once all rows are done.
    layer->mHeight = layer->ComputeHeight();
    return allApplied || InvalidType();
}

bool FontData::LayerSetCharOffsets(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> characters;
    ListDataElement offsets;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetCharacters(Item(command, 2), characters))
        return false;
    if (!DataToList(Item(command, 3), offsets))
        return InvalidType();
    if (!CheckRowCount(characters.size(), offsets.mItems.size()))
        return false;
    return ApplyRows(characters, [&](int code, size_t row) {
        std::vector<int> offset;
        // Each offset item is resolved on its own and must hold exactly x and y.
        if (!DataToIntVector(*offsets.mItems[row], offset) || offset.size() != 2)
            return false;
        CharData& glyph = layer->GlyphFor(code);
        glyph.mOffsetX = offset[0];
        glyph.mOffsetY = offset[1];
        return true;
    });
}

bool FontData::LayerSetKerningPairs(const ListDataElement& command)
{
    FontLayer* layer = nullptr;
    std::vector<std::string> pairs;
    std::vector<int> values;
    if (!GetLayerParameter(Item(command, 1), layer) || !GetCharacters(Item(command, 2), pairs))
        return false;
    if (!DataToIntVector(Item(command, 3), values))
        return InvalidType();
    if (!CheckRowCount(pairs.size(), values.size()))
        return false;
    bool allApplied = true;
    for (size_t row = 0; row < pairs.size(); ++row) {
        // Each row names two characters: the first glyph and the glyph that follows it.
        if (pairs[row].size() != 2) {
            allApplied = false;
            continue;
        }
        const int first = GlyphCode(pairs[row][0]);
        // Pairs are listed after the glyphs; a first glyph without its block
        // ends the list.
        if (!layer->GetBlock(first >> 8))
            return true;
        // Only the value's low byte is kept, read as a signed 8-bit number: -3 stays -3, while 200
        // becomes -56.
        layer->GlyphFor(first).mKerning.Set(GlyphCode(pairs[row][1]), static_cast<int8_t>(values[row] & 0xFF));
    }
    return allApplied || InvalidType();
}
