/*
 * Finds a system font file through Fontconfig and opens it with FreeType at one pixel size. Bytes
 * of the program's text are mapped through Windows-1252 to Unicode, then measured or rendered.
 * Open matches the face, creates a library and face, selects the Unicode map and sets the size.
 * Each later call holds the face's mutex, since every glyph load overwrites the face's single
 * glyph slot. Synthetic slant and bold are applied at load time, and FreeType's 26.6 fixed-point
 * values become whole pixels.
 */
#include "platform/FontRasterizer.h"

#include "platform/Text8.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Fontconfig keeps its configuration and caches until the process ends;
// they are not ours to free.
using FontconfigAllocationScope = __lsan::ScopedDisabler;
#else
// Without the address sanitizer the scope does nothing.
struct FontconfigAllocationScope {
    FontconfigAllocationScope() {}
};
#endif

namespace platform {

namespace {

// Fontconfig keeps one process-wide configuration; matching is serialised.
std::mutex gFontconfigLock;

struct MatchedFile {
    std::string path;
    int index = 0;
    std::string family;
    bool embolden = false;   // the family has no bold face: thicken the outlines
    bool slant = false;      // nor an italic one: slant them
};

bool MatchFontFile(const std::string& face, bool bold, bool italic, MatchedFile& matched)
{
    // Fontconfig's configuration is process-wide, so matching holds one lock. The scope keeps
    // Fontconfig's lasting allocations out of leak reports.
    std::lock_guard lock(gFontconfigLock);
    FontconfigAllocationScope untracked;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Configuration substitutions go first, then defaults fill what the pattern still lacks, as
    // FcFontMatch expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font)
        return false;
    FcChar8* text = nullptr;
    bool found = FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch;
    if (found) {
        matched.path = reinterpret_cast<const char*>(text);
        // FC_INDEX picks the face within a file that holds several.
        FcPatternGetInteger(font, FC_INDEX, 0, &matched.index);
        if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch)
            matched.family = reinterpret_cast<const char*>(text);
        FcBool embolden = FcFalse;
        FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
        // Fontconfig sets FC_EMBOLDEN when a bold request matched a face without bold weight.
        // Thickening happens only if bold was asked for.
        matched.embolden = bold && embolden;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        // When italic is asked for but an upright face matched, the slant is applied by hand. An
        // italic or oblique face already slants.
        matched.slant = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(font);
    return found;
}

// Rounds a 26.6 fixed-point value to whole pixels: 100 (1.5625 px) gives (100+32)>>6 = 2, and 95
// (about 1.48 px) gives 1.
int RoundedPixels(FT_Pos value)
{
    return static_cast<int>((value + 32) >> 6);
}

// Rounds up instead: 65 (just over 1 px) gives (65+63)>>6 = 2, so a metric never loses a partial
// pixel.
int CeilingPixels(FT_Pos value)
{
    return static_cast<int>((value + 63) >> 6);
}

} // namespace

struct FontRasterizer::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    MatchedFile file;
    mutable std::mutex lock;   // FreeType faces are not shared between threads

    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // The font's glyph for a byte of the program's text; 0 for none.
    FT_UInt GlyphIndex(unsigned char character) const
    {
        // A byte that maps to code point 0 gets glyph 0 without asking FreeType.
        const char32_t codePoint = Windows1252ToUnicode(character);
        return codePoint == 0 ? 0 : FT_Get_Char_Index(face, codePoint);
    }

    // Loads the outline of a character with the synthetic style applied;
    // false when the font has no glyph for it.
    bool LoadGlyph(unsigned char character) const
    {
        FT_UInt index = GlyphIndex(character);
        // Glyph 0 is the font's missing-glyph box, so it counts as no glyph rather than being
        // drawn.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
            return false;
        if (file.slant)
            FT_GlyphSlot_Oblique(face->glyph);
        if (file.embolden)
            FT_GlyphSlot_Embolden(face->glyph);
        return true;
    }
};

std::unique_ptr<FontRasterizer> FontRasterizer::Open(const std::string& face, int pixelSize, bool bold, bool italic)
{
    auto opened = std::make_unique<Face>();
    if (!MatchFontFile(face, bold, italic, opened->file))
        return nullptr;
    // Each early return destroys opened, whose destructor frees whatever face and library were
    // already made.
    if (FT_Init_FreeType(&opened->library) != 0)
        return nullptr;
    if (FT_New_Face(opened->library, opened->file.path.c_str(), opened->file.index, &opened->face) != 0)
        return nullptr;
    // GlyphIndex looks up Unicode code points. A failure here is ignored, and the face keeps its
    // default map.
    FT_Select_Charmap(opened->face, FT_ENCODING_UNICODE);
    // A size below 1 becomes 1. A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(opened->face, 0, static_cast<FT_UInt>(std::max(pixelSize, 1))) != 0)
        return nullptr;
    return std::unique_ptr<FontRasterizer>(new FontRasterizer(std::move(opened)));
}

FontRasterizer::FontRasterizer(std::unique_ptr<Face> face) : mFace(std::move(face)) {}

FontRasterizer::~FontRasterizer() = default;

FontMetrics FontRasterizer::GetMetrics() const
{
    std::lock_guard lock(mFace->lock);
    const FT_Size_Metrics& size = mFace->face->size->metrics;
    FontMetrics metrics;
    metrics.ascent = CeilingPixels(size.ascender);
    // The descender is negative below the baseline, so it is negated. Taking the ceiling of both
    // keeps a line tall enough: an ascender of 700 gives 11.
    metrics.descent = CeilingPixels(-size.descender);
    metrics.height = metrics.ascent + metrics.descent;
    return metrics;
}

std::string FontRasterizer::GetFamilyName() const
{
    return mFace->file.family;
}

int FontRasterizer::GetAdvance(unsigned char character) const
{
    std::lock_guard lock(mFace->lock);
    if (!mFace->LoadGlyph(character))
        return 0;
    return RoundedPixels(mFace->face->glyph->advance.x);
}

int FontRasterizer::GetKerning(unsigned char left, unsigned char right) const
{
    std::lock_guard lock(mFace->lock);
    FT_Face face = mFace->face;
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector kerning{};
    if (FT_Get_Kerning(face, mFace->GlyphIndex(left), mFace->GlyphIndex(right), FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    return RoundedPixels(kerning.x);
}

bool FontRasterizer::RenderGlyph(unsigned char character, GlyphBitmap& glyph) const
{
    std::lock_guard lock(mFace->lock);
    if (!mFace->LoadGlyph(character))
        return false;
    FT_GlyphSlot slot = mFace->face->glyph;
    // Normal mode renders 8-bit antialiased coverage, one byte per pixel.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = RoundedPixels(slot->advance.x);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    // FreeType's rows are pitch bytes apart, which can exceed the width, so each row is copied
    // separately into the packed coverage.
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    return true;
}

int ScreenDotsPerInch()
{
    constexpr int kDefaultDotsPerInch = 96;
    float vertical = 0;
    // Falls back to 96 when SDL video is not initialised, the query fails or it reports under one
    // dot per inch.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(0, nullptr, nullptr, &vertical) != 0 || vertical < 1)
        return kDefaultDotsPerInch;
    return static_cast<int>(std::lround(vertical));
}

} // namespace platform
