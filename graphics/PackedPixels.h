#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An image's pixels with the runs of zero words left out, row by row: the
// compact form a loaded image waits in until its textures are made. Sprite
// sheets and glyph images are mostly transparent, and a transparent pixel of
// a premultiplied image is the zero word, so they shrink to a fraction; any
// other word is kept as it is, so nothing is lost.
class PackedPixels {
public:
    // Packs width x height pixels, row-major from the top row.
    PackedPixels(const std::uint32_t* pixels, int width, int height);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // The words held, row starts included.
    std::size_t Words() const { return mWords.size() + mRowStarts.size(); }

    // Writes count pixels of the row from column x on into out.
    void CopyRow(int row, int x, int count, std::uint32_t* out) const;
    // Writes every pixel into out (width x height words).
    void Unpack(std::uint32_t* out) const;

private:
    int mWidth;
    int mHeight;
    // Each row is a list of (zero run, literal count, the literal words)
    // that covers its width.
    std::vector<std::uint32_t> mWords;
    std::vector<std::uint32_t> mRowStarts; // height + 1 offsets into mWords
};
