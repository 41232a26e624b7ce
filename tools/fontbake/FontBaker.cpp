#include "tools/fontbake/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "graphics/PngFile.h"
#include "platform/FileSystem.h"
#include "platform/FontRasterizer.h"

namespace {

// The largest sheet a glyph image may be: every device of ours takes it.
constexpr int kMaxSheetSize = 2048;

struct BakedGlyph {
    unsigned char code = 0;
    platform::GlyphBitmap bitmap;
    int cellX = 0;      // the glyph's padded cell in the sheets; empty
    int cellY = 0;      // glyphs (blanks) have a cell of no size
    int cellWidth = 0;
    int cellHeight = 0;
};

// Every 8-bit character the face draws, blanks included; control codes have
// no glyph and are left out.
std::vector<BakedGlyph> CollectGlyphs(const platform::FontRasterizer& rasterizer, int padding)
{
    std::vector<BakedGlyph> glyphs;
    for (int code = 0x20; code <= 0xFF; ++code) {
        BakedGlyph glyph;
        glyph.code = static_cast<unsigned char>(code);
        if (code == 0x7F || !rasterizer.RenderGlyph(glyph.code, glyph.bitmap))
            continue;
        if (glyph.bitmap.width > 0 && glyph.bitmap.height > 0) {
            glyph.cellWidth = glyph.bitmap.width + 2 * padding;
            glyph.cellHeight = glyph.bitmap.height + 2 * padding;
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

int NextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// Rows of cells, left to right, in a sheet about as wide as it is high.
bool PackCells(std::vector<BakedGlyph>& glyphs, GlyphSheet& sheet)
{
    long area = 0;
    int widest = 0;
    for (const BakedGlyph& glyph : glyphs) {
        area += long(glyph.cellWidth) * glyph.cellHeight;
        widest = std::max(widest, glyph.cellWidth);
    }
    sheet.width = std::max(NextPowerOfTwo(int(std::sqrt(double(area)) * 1.15)), widest);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (BakedGlyph& glyph : glyphs) {
        if (glyph.cellWidth == 0)
            continue;
        if (x + glyph.cellWidth > sheet.width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        glyph.cellX = x;
        glyph.cellY = y;
        x += glyph.cellWidth;
        rowHeight = std::max(rowHeight, glyph.cellHeight);
    }
    sheet.height = std::max(y + rowHeight, 1);
    return sheet.width <= kMaxSheetSize && sheet.height <= kMaxSheetSize;
}

// White with the coverage as alpha; nothing at all where nothing is covered.
uint32_t WhitePixel(int coverage)
{
    return coverage > 0 ? (uint32_t(coverage) << 24) | 0x00FFFFFFu : 0u;
}

void PaintGlyphs(const std::vector<BakedGlyph>& glyphs, int padding, GlyphSheet& sheet)
{
    for (const BakedGlyph& glyph : glyphs)
        for (int row = 0; row < glyph.bitmap.height; ++row)
            for (int column = 0; column < glyph.bitmap.width; ++column) {
                const int coverage = glyph.bitmap.coverage[size_t(row) * glyph.bitmap.width + column];
                const size_t at = size_t(glyph.cellY + padding + row) * sheet.width + glyph.cellX + padding + column;
                sheet.pixels[at] = WhitePixel(coverage);
            }
}

// The glyph grown by a round pen of the outline's width, into the cell the
// given rows lower: each pixel takes the strongest coverage within reach.
// The pen is solid to its full width, since the glyph's own soft edge would
// thin it, and fades over one pixel beyond so the outline's edge stays smooth.
void PaintOutline(const std::vector<BakedGlyph>& glyphs, int width, int rowsLower, GlyphSheet& sheet)
{
    const int reach = width + 1;
    for (const BakedGlyph& glyph : glyphs)
        for (int y = glyph.cellY; y < glyph.cellY + glyph.cellHeight; ++y)
            for (int x = glyph.cellX; x < glyph.cellX + glyph.cellWidth; ++x) {
                double strongest = 0;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (sx < glyph.cellX || sy < glyph.cellY || sx >= glyph.cellX + glyph.cellWidth ||
                            sy >= glyph.cellY + glyph.cellHeight)
                            continue;
                        const double weight = std::clamp(width + 1.0 - std::hypot(dx, dy), 0.0, 1.0);
                        const double coverage = double(sheet.pixels[size_t(sy) * sheet.width + sx] >> 24);
                        strongest = std::max(strongest, coverage * weight);
                    }
                sheet.pixels[size_t(y + rowsLower) * sheet.width + x] = WhitePixel(int(std::lround(strongest)));
            }
}

// The reader multiplies a fraction by 255 and truncates: aiming at the middle
// of the channel's step gives back exactly the channel.
std::string FormatColorFraction(uint32_t color, int shift)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.6f", (double((color >> shift) & 0xFF) + 0.5) / 255.0);
    return text;
}

class DescriptorWriter {
public:
    // The outline's cells lie the given rows below the glyphs' own.
    DescriptorWriter(const FontBakeOptions& options, const platform::FontRasterizer& rasterizer,
                     const std::vector<BakedGlyph>& glyphs, int padding, int outlineRowsLower)
        : mOptions(options), mRasterizer(rasterizer), mGlyphs(glyphs), mPadding(padding),
          mOutlineRowsLower(outlineRowsLower)
    {
    }

    std::string Write()
    {
        const platform::FontMetrics metrics = mRasterizer.GetMetrics();
        mOut << "# " << mOptions.face << (mOptions.bold ? " Bold " : " ") << mOptions.size
             << " px, baked into glyph images.\n";
        mOut << "SetDefaultPointSize " << mOptions.size << ";\n";
        mOut << "CreateLayer Main;\n";
        mOut << "LayerSetImage Main " << QuoteForDescriptor(mOptions.name + ".png") << ";\n";
        mOut << "LayerSetPointSize Main " << mOptions.size << ";\n";
        mOut << "LayerSetAscent Main " << metrics.ascent << ";\n";
        WriteGlyphLists(metrics.ascent);
        WriteKerning();
        // A line is as high as the face's own line, not as the deepest glyph.
        mOut << "LayerSetLineSpacingOffset Main " << metrics.height - GlyphsHeight(metrics.ascent) << ";\n";
        if (mOptions.outlineWidth > 0)
            WriteOutlineLayer();
        return mOut.str();
    }

private:
    int OffsetX(const BakedGlyph& glyph) const { return glyph.bitmap.left - mPadding; }
    int OffsetY(const BakedGlyph& glyph, int ascent) const { return ascent - glyph.bitmap.top - mPadding; }

    // What the reader computes as the layer's height.
    int GlyphsHeight(int ascent) const
    {
        int height = 0;
        for (const BakedGlyph& glyph : mGlyphs)
            height = std::max(height, OffsetY(glyph, ascent) + glyph.cellHeight);
        return height;
    }

    // The glyphs' cells, or those of their outlines; blanks have none.
    std::string CellList(int rowsLower) const
    {
        std::ostringstream cells;
        for (const BakedGlyph& glyph : mGlyphs) {
            const int y = glyph.cellHeight > 0 ? glyph.cellY + rowsLower : 0;
            cells << " (" << glyph.cellX << " " << y << " " << glyph.cellWidth << " " << glyph.cellHeight << ")";
        }
        return cells.str();
    }

    void WriteGlyphLists(int ascent)
    {
        std::ostringstream names, offsets, widths;
        for (const BakedGlyph& glyph : mGlyphs) {
            names << " " << QuoteForDescriptor(std::string(1, char(glyph.code)));
            offsets << " (" << OffsetX(glyph) << " " << OffsetY(glyph, ascent) << ")";
            widths << " " << glyph.bitmap.advance;
        }
        mOut << "Define Glyphs (" << names.str() << " );\n";
        mOut << "LayerSetImageMap Main Glyphs (" << CellList(0) << " );\n";
        mOut << "LayerSetCharOffsets Main Glyphs (" << offsets.str() << " );\n";
        mOut << "LayerSetCharWidths Main Glyphs (" << widths.str() << " );\n";
    }

    void WriteKerning()
    {
        std::ostringstream pairs, values;
        for (const BakedGlyph& left : mGlyphs)
            for (const BakedGlyph& right : mGlyphs) {
                const int kerning = mRasterizer.GetKerning(left.code, right.code);
                const std::string pair = QuoteForDescriptor({char(left.code), char(right.code)});
                if (kerning == 0 || pair.empty())
                    continue;
                pairs << " " << pair;
                values << " " << kerning;
            }
        if (!pairs.str().empty())
            mOut << "LayerSetKerningPairs Main (" << pairs.str() << " ) (" << values.str() << " );\n";
    }

    // The outline lies under the glyphs in its own colour, whatever colour the
    // text is drawn in; it fades with the text's alpha.
    void WriteOutlineLayer()
    {
        const uint32_t color = mOptions.outlineColor;
        mOut << "CreateLayerFrom Outline Main;\n";
        mOut << "LayerSetImageMap Outline Glyphs (" << CellList(mOutlineRowsLower) << " );\n";
        mOut << "LayerSetBaseOrder Outline -1;\n";
        mOut << "LayerSetColorMult Outline (0 0 0 1);\n";
        mOut << "LayerSetColorAdd Outline (" << FormatColorFraction(color, 16) << " " << FormatColorFraction(color, 8)
             << " " << FormatColorFraction(color, 0) << " 0);\n";
    }

    const FontBakeOptions& mOptions;
    const platform::FontRasterizer& mRasterizer;
    const std::vector<BakedGlyph>& mGlyphs;
    int mPadding;
    int mOutlineRowsLower;
    std::ostringstream mOut;
};

bool WriteSheet(const std::filesystem::path& path, const GlyphSheet& sheet, std::string& error)
{
    if (WritePNGImage(platform::PathFromNative(path.string()), sheet.width, sheet.height, sheet.pixels.data()))
        return true;
    error = path.string() + " cannot be written";
    return false;
}

} // namespace

std::string QuoteForDescriptor(const std::string& text)
{
    const bool hasDouble = text.find('"') != std::string::npos;
    const bool hasSingle = text.find('\'') != std::string::npos;
    if (hasDouble && hasSingle)
        return {};
    const char quote = hasDouble ? '\'' : '"';
    std::string quoted(1, quote);
    for (char c : text) {
        // Inside quotes a backslash takes the next character as it is.
        if (c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + quote;
}

bool BakeFont(const FontBakeOptions& options, BakedFont& baked, std::string& error)
{
    auto rasterizer = platform::FontRasterizer::Open(options.face, options.size, options.bold, false);
    if (!rasterizer || rasterizer->GetFamilyName() != options.face) {
        error = "the font \"" + options.face + "\" is not installed";
        return false;
    }
    // One pixel beyond the outline keeps filtered neighbours apart.
    const int padding = options.outlineWidth + 1;
    std::vector<BakedGlyph> glyphs = CollectGlyphs(*rasterizer, padding);
    GlyphSheet& sheet = baked.sheet;
    const bool packed = PackCells(glyphs, sheet);
    const int outlineRowsLower = options.outlineWidth > 0 ? sheet.height : 0;
    sheet.height += outlineRowsLower;
    if (!packed || sheet.height > kMaxSheetSize) {
        error = "the glyphs do not fit in one sheet";
        return false;
    }
    sheet.pixels.assign(size_t(sheet.width) * sheet.height, 0);
    PaintGlyphs(glyphs, padding, sheet);
    if (options.outlineWidth > 0)
        PaintOutline(glyphs, options.outlineWidth, outlineRowsLower, sheet);
    baked.descriptor = DescriptorWriter(options, *rasterizer, glyphs, padding, outlineRowsLower).Write();
    return true;
}

bool WriteBakedFont(const std::string& folder, const FontBakeOptions& options, const BakedFont& baked,
                    std::string& error)
{
    const std::filesystem::path base(folder);
    if (!WriteSheet(base / (options.name + ".png"), baked.sheet, error))
        return false;
    std::ofstream file(base / (options.name + ".txt"), std::ios::binary | std::ios::trunc);
    file << baked.descriptor;
    file.close();
    if (!file) {
        error = (base / (options.name + ".txt")).string() + " cannot be written";
        return false;
    }
    return true;
}
