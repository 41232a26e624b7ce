/*
 * Packs an image's pixel words into per-row spans, each holding a zero-run length, a literal count
 * and the literal words. It expands them back for a range of one row or for the whole image. The
 * constructor walks each row twice, once to size the word store and once to fill it. It records
 * where each row begins, plus an end offset after the last row, and CopyRow decodes from those
 * offsets.
 */
#include "graphics/PackedPixels.h"

#include <algorithm>

namespace {

// Calls span(zeros, first, count) for each run of zero words followed by the
// run of other words up to the next zero, across one row.
template <typename Span>
void ForEachSpan(const std::uint32_t* row, int width, Span span)
{
    int x = 0;
    while (x < width) {
        const int zerosStart = x;
        while (x < width && row[x] == 0)
            ++x;
        const int literalsStart = x;
        while (x < width && row[x] != 0)
            ++x;
        // Each loop emits one span, which may have no literals. [0, 0, 5, 6, 0, 7] gives (2: 5 6)
        // and (1: 7), and [5, 0, 0] gives (0: 5) and (2: none). A width of 0 emits nothing.
        span(std::uint32_t(literalsStart - zerosStart), row + literalsStart, std::uint32_t(x - literalsStart));
    }
}

} // namespace

PackedPixels::PackedPixels(const std::uint32_t* pixels, int width, int height)
    : mWidth(width), mHeight(height), mRowStarts(std::size_t(height) + 1)
{
    // Counted first, so the words are allocated once at their final size.
    std::size_t total = 0;
    for (int y = 0; y < height; ++y)
        ForEachSpan(pixels + std::size_t(y) * width, width,
                    [&total](std::uint32_t, const std::uint32_t*, std::uint32_t count) { total += 2 + count; });
    mWords.resize(total);
    std::uint32_t* out = mWords.data();
    for (int y = 0; y < height; ++y) {
        mRowStarts[std::size_t(y)] = std::uint32_t(out - mWords.data());
        ForEachSpan(pixels + std::size_t(y) * width, width,
                    [&out](std::uint32_t zeros, const std::uint32_t* first, std::uint32_t count) {
                        *out++ = zeros;
                        *out++ = count;
                        out = std::copy_n(first, count, out);
                    });
    }
    // The end offset lets CopyRow find the end of the last row the same way as any other.
    mRowStarts[std::size_t(height)] = std::uint32_t(total);
}

void PackedPixels::CopyRow(int row, int x, int count, std::uint32_t* out) const
{
    // Columns not covered by a literal span stay zero, including any outside the row.
    std::fill_n(out, count, 0u);
    const std::uint32_t* word = mWords.data() + mRowStarts[std::size_t(row)];
    const std::uint32_t* end = mWords.data() + mRowStarts[std::size_t(row) + 1];
    const int last = x + count;
    int column = 0;
    while (word < end && column < last) {
        column += int(word[0]);
        const int literals = int(word[1]);
        const std::uint32_t* first = word + 2;
        const int from = std::max(column, x);
        // Only the overlap of the span's literals with [x, x + count) is copied. For packed (2: 5
        // 6)(1: 7) with x 3 and count 3, the first span copies 6 to out[0] and the second copies 7
        // to out[2], giving 6 0 7.
        const int to = std::min(column + literals, last);
        if (from < to)
            std::copy(first + (from - column), first + (to - column), out + (from - x));
        column += literals;
        word = first + literals;
    }
}

void PackedPixels::Unpack(std::uint32_t* out) const
{
    for (int y = 0; y < mHeight; ++y)
        CopyRow(y, 0, mWidth, out + std::size_t(y) * mWidth);
}
