#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it
    int height = 0;    // ascent + descent: one line
};

// One glyph as 8-bit coverage, one byte per pixel, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;      // from the pen to the bitmap's left edge
    int top = 0;       // from the baseline up to the bitmap's top row
    int advance = 0;   // whole pixels the pen moves on
    std::vector<uint8_t> coverage;
};

// A system font chosen by face name and style, measured and rendered at one
// pixel size. Characters are the program's 8-bit text, shown as Windows-1252.
// Safe to use from several threads.
class FontRasterizer {
public:
    // Null when no font file matches at all (the desktop has no fonts).
    // The pixel size is the character height: ascent plus descent of the em.
    static std::unique_ptr<FontRasterizer> Open(const std::string& face, int pixelSize, bool bold, bool italic);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    FontMetrics GetMetrics() const;
    // The family of the file that was matched (another one when the face asked
    // for is not installed).
    std::string GetFamilyName() const;
    int GetAdvance(unsigned char character) const;
    // Pen adjustment between two characters; 0 for fonts without kerning.
    int GetKerning(unsigned char left, unsigned char right) const;
    // False when the font has no glyph for the character.
    bool RenderGlyph(unsigned char character, GlyphBitmap& glyph) const;

    struct Face;

private:
    explicit FontRasterizer(std::unique_ptr<Face> face);

    std::unique_ptr<Face> mFace;
};

// Vertical dots per inch of the primary screen; 96 when it cannot be read.
int ScreenDotsPerInch();

} // namespace platform
