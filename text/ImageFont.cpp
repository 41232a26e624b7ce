/*
 * Implements a bitmap font over shared font data. The font keeps a point size, a scale and a set
 * of upper-cased tags, and uses them to pick which of the data's layers to draw. Changing any of
 * these only marks the active layers stale, and Prepare rebuilds them on the next measurement.
 * Each rebuilt layer uses either the layer image directly or a rescaled glyph strip. The build
 * also folds the layers' ascent, height, padding and line spacing into the font's own metrics.
 * Widths are measured per layer and the widest layer wins, with kerning read from the previous
 * glyph.
 */
#include "text/ImageFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/StringUtils.h"
#include "text/FontData.h"
#include "text/GlyphStrip.h"

// Truncates toward zero and saturates: 7 × 1.5 gives 10, and out-of-range products stick at the
// int limits instead of overflowing.
int ScaleFontValue(double value, double factor)
{
    return static_cast<int>(std::clamp(std::trunc(value * factor), double(INT32_MIN), double(INT32_MAX)));
}

int ClampFontValue(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

ImageFont::ImageFont(D3DInterface& renderer, const std::string& fileName, bool batched, double scale)
    : mRenderer(renderer), mFontData(std::make_shared<FontData>(&renderer)), mScale(scale)
{
    mBatched = batched;
    mFontData->SetBatched(batched);
    mFontData->Load(fileName);
    mPointSize = mFontData->GetDefaultPointSize();
    // Layers are built here at construction; later changes rebuild them lazily through Prepare.
    GenerateActiveLayers();
    mActiveLayersValid = true;
}

// Copies share the font data. Active layers are deep-copied only when valid; otherwise the copy
// rebuilds them on first use.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mRenderer(other.mRenderer), mFontData(other.mFontData), mPointSize(other.mPointSize),
      mTags(other.mTags), mActiveLayersValid(other.mActiveLayersValid), mScale(other.mScale)
{
    if (mActiveLayersValid)
        for (const auto& layer : other.mActiveLayers)
            mActiveLayers.push_back(std::make_unique<ActiveFontLayer>(*layer));
}

ImageFont::~ImageFont() = default;

std::unique_ptr<Font> ImageFont::Duplicate() const
{
    return std::make_unique<ImageFont>(*this);
}

void ImageFont::SetPointSize(int pointSize)
{
    mPointSize = pointSize;
    mActiveLayersValid = false;
}

void ImageFont::SetScale(double scale)
{
    mScale = scale;
    mActiveLayersValid = false;
}

int ImageFont::GetDefaultPointSize() const
{
    return mFontData->GetDefaultPointSize();
}

bool ImageFont::HasTag(const std::string& tag) const
{
    // Tags are stored upper-cased, so lookups ignore case: "bold" finds "BOLD".
    return std::find(mTags.begin(), mTags.end(), StringToUpper(tag)) != mTags.end();
}

void ImageFont::AddTag(const std::string& tag)
{
    if (HasTag(tag))
        return;
    mTags.push_back(StringToUpper(tag));
    mActiveLayersValid = false;
}

void ImageFont::RemoveTag(const std::string& tag)
{
    auto found = std::find(mTags.begin(), mTags.end(), StringToUpper(tag));
    if (found == mTags.end())
        return;
    mTags.erase(found);
    mActiveLayersValid = false;
}

std::string ImageFont::GetDefine(const std::string& name) const
{
    const DataElement* definition = mFontData->GetDefine(name);
    return definition ? DescParser::DataElementToString(*definition) : "";
}

void ImageFont::Prepare()
{
    if (mActiveLayersValid)
        return;
    GenerateActiveLayers();
    mActiveLayersValid = true;
}

double ImageFont::LayerFactor(const FontLayer& layer) const
{
    // Point size 0 marks a layer drawn at any size, so only the scale applies.
    if (layer.mPointSize == 0)
        return mScale;
    // A layer made at 12 points, used at 18 with scale 1, gives factor 1.5.
    return mPointSize * mScale / layer.mPointSize;
}

bool ImageFont::UsesLayer(const FontLayer& layer) const
{
    // A minimum of -1 admits every non-negative size, and a maximum of -1 means no upper bound.
    if (mPointSize < layer.mMinPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
        return false;
    // Every required tag must be on the font, and none of the font's tags may be excluded by the
    // layer. The layer's tags are compared as stored, without upper-casing.
    for (const std::string& tag : layer.mRequiredTags)
        if (std::find(mTags.begin(), mTags.end(), tag) == mTags.end())
            return false;
    for (const std::string& tag : mTags)
        if (std::find(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), tag) != layer.mExcludedTags.end())
            return false;
    return true;
}

void ImageFont::GenerateActiveLayers()
{
    // With unloaded data, the old active layers and metrics are kept as they were.
    if (!mFontData->IsLoaded())
        return;
    mActiveLayers.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;
    for (const auto& layer : mFontData->GetLayers())
        if (UsesLayer(*layer))
            AddActiveLayer(*layer, mActiveLayers.empty());
}

void ImageFont::AddActiveLayer(const FontLayer& layer, bool first)
{
    auto active = std::make_unique<ActiveFontLayer>(&layer);
    double factor = 1.0;
    // An unscaled layer drawn at its own size reuses the layer image and its glyph rectangles; any
    // other layer gets a strip drawn at the layer's factor.
    if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
        active->UseImage(layer.mImage);
        for (int block = 0; block < 256; ++block)
            if (const FontLayer::GlyphBlock* glyphs = layer.GetBlock(block))
                for (int entry = 0; entry < 256; ++entry)
                    active->SetSourceRect(block << 8 | entry, (*glyphs)[entry].mRect);
    } else {
        factor = LayerFactor(layer);
        // BuildGlyphStrip returns null for a strip too large to hold, and that null is handed on
        // as is.
        active->OwnImage(BuildGlyphStrip(mRenderer, layer, factor, *active));
    }
    mActiveLayers.push_back(std::move(active));

    // Across layers, ascent and height take the largest value, padding the smallest, and line
    // spacing offset the largest; each is scaled by its layer's own factor.
    mAscent = std::max(mAscent, ScaleFontValue(layer.mAscent, factor));
    mHeight = std::max(mHeight, ScaleFontValue(layer.mHeight, factor));
    const int padding = ScaleFontValue(layer.mAscentPadding, factor);
    const int lineSpacingOffset = ScaleFontValue(layer.mLineSpacingOffset, factor);
    mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
    mLineSpacingOffset = first ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
}

int ImageFont::CodeOf(char character) const
{
    const int code = GlyphCode(character);
    // Codes from 0x100 up, which here are the widened bytes 0x80 to 0xFF, skip the data's
    // character map, so only bytes 0 to 0x7F are mapped.
    if (code >= 0x100)
        return code;
    return GlyphCode(static_cast<char>(mFontData->MapCharacter(static_cast<unsigned char>(character))));
}

int ImageFont::CharWidthKern(char character, char previous)
{
    Prepare();
    const int code = CodeOf(character);
    // A previous character of 0 means none, marked -1 below, so no kerning is applied.
    const int previousCode = previous != 0 ? CodeOf(previous) : -1;
    // With no active layers the width is 0; a layer lacking the glyph's block adds 0.
    bool any = false;
    int64_t widest = 0;
    for (const auto& active : mActiveLayers) {
        const FontLayer& layer = *active->GetLayer();
        const double factor = LayerFactor(layer);
        int64_t width = 0;
        int64_t kerning = 0;
        if (const CharData* glyph = layer.FindGlyph(code)) {
            width = ScaleFontValue(glyph->mWidth, factor);
            if (const CharData* before = previousCode >= 0 ? layer.FindGlyph(previousCode) : nullptr)
                kerning = ScaleFontValue(double(layer.mSpacing) + before->mKerning.Get(code), factor);
        }
        // The first layer seeds the maximum, so when every width is negative the largest negative
        // value is kept instead of 0.
        widest = any ? std::max(widest, width + kerning) : width + kerning;
        any = true;
    }
    return ClampFontValue(widest);
}

int ImageFont::CharWidth(char character)
{
    return CharWidthKern(character, 0);
}

int ImageFont::StringWidth(const std::string& text)
{
    int64_t width = 0;
    char previous = 0;
    for (char character : text) {
        // Each character kerns against the one before it and the first against none; the 64-bit
        // sum is clamped only at the end.
        width += CharWidthKern(character, previous);
        previous = character;
    }
    return ClampFontValue(width);
}
