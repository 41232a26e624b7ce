#include "graphics/GifReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr int kMaxMinimumCodeSize = 8;
constexpr int kMaxCodeSize = 12;
constexpr int kTableSize = 1 << kMaxCodeSize;
constexpr int kNoTransparency = -1;

// Indices past the end of a short colour table read as opaque black.
using Palette = std::array<std::uint32_t, 256>;
using SubBlock = std::array<std::uint8_t, 255>;

bool ReadByte(ImageSource& source, std::uint8_t& value)
{
    return ReadExactly(source, &value, 1);
}

// A table of 2^(sizeCode + 1) red, green, blue entries.
bool ReadColourTable(ImageSource& source, int sizeCode, Palette& palette)
{
    std::array<std::uint8_t, 3 * 256> rgb;
    const std::size_t entries = std::size_t{1} << (sizeCode + 1);
    if (!ReadExactly(source, rgb.data(), entries * 3))
        return false;
    palette.fill(0xFF000000u);
    for (std::size_t i = 0; i < entries; ++i)
        palette[i] = 0xFF000000u | std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
    return true;
}

// One data sub-block; false at the terminating empty block or the end of the
// file. A sub-block cut short by the end of the file yields what is there.
bool ReadSubBlock(ImageSource& source, SubBlock& data, std::size_t& size)
{
    std::uint8_t count = 0;
    if (!ReadByte(source, count) || count == 0)
        return false;
    size = source.Read(data.data(), count);
    return size > 0;
}

// Reads an extension's sub-blocks and returns the transparent index it sets,
// or the one given when it sets none.
int ReadExtension(ImageSource& source, std::uint8_t label, int transparentIndex)
{
    SubBlock data;
    std::size_t size = 0;
    bool first = true;
    while (ReadSubBlock(source, data, size)) {
        if (first && label == kGraphicControlLabel && size >= 4 && (data[0] & 1) != 0)
            transparentIndex = data[3];
        first = false;
    }
    return transparentIndex;
}

// Codes of a growing bit width, packed least significant bit first into the
// image's data sub-blocks.
class GifCodeReader {
public:
    explicit GifCodeReader(ImageSource& source) : mSource(source) {}

    bool Next(int codeSize, int& code)
    {
        while (mBitCount < codeSize) {
            if (mPosition == mSize && !Refill())
                return false;
            mBits |= std::uint32_t{mBlock[mPosition++]} << mBitCount;
            mBitCount += 8;
        }
        code = static_cast<int>(mBits & ((1u << codeSize) - 1));
        mBits >>= codeSize;
        mBitCount -= codeSize;
        return true;
    }

private:
    bool Refill()
    {
        mPosition = 0;
        mSize = 0;
        return ReadSubBlock(mSource, mBlock, mSize);
    }

    ImageSource& mSource;
    SubBlock mBlock;
    std::size_t mSize = 0;
    std::size_t mPosition = 0;
    std::uint32_t mBits = 0;
    int mBitCount = 0;
};

// Stores decoded colour indices row by row, in the four passes of an
// interlaced image or top to bottom.
class GifPixelWriter {
public:
    GifPixelWriter(ImageData& image, const Palette& palette, int transparentIndex, bool interlaced)
        : mImage(image), mPalette(palette), mTransparentIndex(transparentIndex), mInterlaced(interlaced)
    {
    }

    // False once every row is filled.
    bool Put(std::uint8_t index)
    {
        const std::size_t offset = static_cast<std::size_t>(mRow) * mImage.GetWidth() + mColumn;
        mImage.GetBits()[offset] = index == mTransparentIndex ? 0u : mPalette[index];
        if (++mColumn == mImage.GetWidth()) {
            mColumn = 0;
            ++mRowsDone;
            AdvanceRow();
        }
        return mRowsDone < mImage.GetHeight();
    }

private:
    void AdvanceRow()
    {
        static constexpr int kPassStart[] = {0, 4, 2, 1};
        static constexpr int kPassStep[] = {8, 8, 4, 2};
        if (!mInterlaced) {
            ++mRow;
            return;
        }
        mRow += kPassStep[mPass];
        while (mRow >= mImage.GetHeight() && mPass < 3)
            mRow = kPassStart[++mPass];
    }

    ImageData& mImage;
    const Palette& mPalette;
    int mTransparentIndex;
    bool mInterlaced;
    int mRow = 0;
    int mColumn = 0;
    int mPass = 0;
    int mRowsDone = 0;
};

// LZW decoding into the writer until the end code, the end of the data, a
// code that cannot be valid, or a full image. A full code table is used as it
// stands until the encoder sends a clear code.
class GifLzwDecoder {
public:
    explicit GifLzwDecoder(int minimumCodeSize)
        : mMinimumCodeSize(minimumCodeSize), mClearCode(1 << minimumCodeSize), mEndCode(mClearCode + 1)
    {
        Reset();
    }

    void Decode(GifCodeReader& reader, GifPixelWriter& writer)
    {
        int code = 0;
        while (reader.Next(mCodeSize, code)) {
            if (code == mClearCode) {
                Reset();
                continue;
            }
            // Only a root code can follow a clear: nothing else is defined yet.
            if (code == mEndCode || code > mNextFree || (mPrevious < 0 && code >= mClearCode))
                return;
            std::size_t top = mPrevious < 0 ? PushRoot(code) : PushStringAndLearn(code);
            mPrevious = code;
            while (top > 0) {
                if (!writer.Put(mStack[--top]))
                    return;
            }
        }
    }

private:
    void Reset()
    {
        mCodeSize = mMinimumCodeSize + 1;
        mNextFree = mClearCode + 2;
        mPrevious = -1;
    }

    std::size_t PushRoot(int code)
    {
        mFirstCharacter = static_cast<std::uint8_t>(code);
        mStack[0] = mFirstCharacter;
        return 1;
    }

    // Pushes the code's pixels, last first, and adds the entry the encoder
    // made on sending the previous code. Returns the stack height.
    std::size_t PushStringAndLearn(int code)
    {
        std::size_t top = 0;
        int current = code;
        if (code == mNextFree) {
            mStack[top++] = mFirstCharacter;
            current = mPrevious;
        }
        while (current >= mClearCode) {
            mStack[top++] = mSuffix[current];
            current = mPrefix[current];
        }
        mFirstCharacter = static_cast<std::uint8_t>(current);
        mStack[top++] = mFirstCharacter;
        if (mNextFree < kTableSize)
            AddEntry();
        return top;
    }

    void AddEntry()
    {
        mPrefix[mNextFree] = static_cast<std::uint16_t>(mPrevious);
        mSuffix[mNextFree] = mFirstCharacter;
        ++mNextFree;
        if (mNextFree == 1 << mCodeSize && mCodeSize < kMaxCodeSize)
            ++mCodeSize;
    }

    const int mMinimumCodeSize;
    const int mClearCode;
    const int mEndCode;
    int mCodeSize = 0;
    int mNextFree = 0;
    int mPrevious = -1;
    std::uint8_t mFirstCharacter = 0;
    // A chain ends at a root below the entry that refers to it, so a string
    // holds at most one pixel per table entry, plus one.
    std::array<std::uint16_t, kTableSize> mPrefix;
    std::array<std::uint8_t, kTableSize> mSuffix;
    std::array<std::uint8_t, kTableSize + 1> mStack;
};

bool ReadHeader(ImageSource& source)
{
    std::array<char, 6> signature;
    if (!ReadExactly(source, signature.data(), signature.size()))
        return false;
    return std::memcmp(signature.data(), "GIF87", 5) == 0 || std::memcmp(signature.data(), "GIF89", 5) == 0;
}

// Reads the blocks before the first image descriptor; false when the file
// ends, or its trailer or an unknown block comes, before any image.
bool SkipToImage(ImageSource& source, int& transparentIndex)
{
    std::uint8_t introducer = 0;
    while (ReadByte(source, introducer)) {
        if (introducer == kImageSeparator)
            return true;
        std::uint8_t label = 0;
        if (introducer != kExtensionIntroducer || !ReadByte(source, label))
            return false;
        transparentIndex = ReadExtension(source, label, transparentIndex);
    }
    return false;
}

} // namespace

std::unique_ptr<ImageData> LoadGIFImage(const std::string& fileName)
{
    return ReadImageFile(fileName, ReadGIFImage);
}

std::unique_ptr<ImageData> ReadGIFImage(ImageSource& source)
{
    std::array<std::uint8_t, 7> screen;
    if (!ReadHeader(source) || !ReadExactly(source, screen.data(), screen.size()))
        return nullptr;
    Palette palette;
    const bool hasGlobalTable = (screen[4] & 0x80) != 0;
    if (hasGlobalTable && !ReadColourTable(source, screen[4] & 7, palette))
        return nullptr;
    int transparentIndex = kNoTransparency;
    std::array<std::uint8_t, 9> descriptor;
    if (!SkipToImage(source, transparentIndex) || !ReadExactly(source, descriptor.data(), descriptor.size()))
        return nullptr;
    const int width = LittleEndian16(&descriptor[4]);
    const int height = LittleEndian16(&descriptor[6]);
    const std::uint8_t flags = descriptor[8];
    const bool hasLocalTable = (flags & 0x80) != 0;
    if (hasLocalTable && !ReadColourTable(source, flags & 7, palette))
        return nullptr;
    // Without any colour table the indices mean nothing.
    std::uint8_t minimumCodeSize = 0;
    if ((!hasGlobalTable && !hasLocalTable) || !IsAcceptableImageSize(width, height) ||
        !ReadByte(source, minimumCodeSize) || minimumCodeSize > kMaxMinimumCodeSize)
        return nullptr;
    auto image = std::make_unique<ImageData>(width, height);
    std::fill_n(image->GetBits(), static_cast<std::size_t>(width) * height, 0u);
    GifPixelWriter writer(*image, palette, transparentIndex, (flags & 0x40) != 0);
    GifCodeReader reader(source);
    GifLzwDecoder(minimumCodeSize).Decode(reader, writer);
    return image;
}
