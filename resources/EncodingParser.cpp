/*
 * Reads a file through the pack layer and hands out one 16-bit character at a time.
 * OpenEncodedFile opens the file and looks at its signature bytes to pick byte, UTF-8 or UTF-16
 * decoding. It pushes those bytes back so reading starts again at byte 0, then resets the line and
 * error state. GetNextChar serves put-back characters first and then decodes from the file,
 * counting newlines either way and recording "Illegal Character" on a bad sequence. Both decoders
 * use the first-character flag to drop a leading byte-order mark, and the UTF-16 decoder also
 * learns its byte order from that mark.
 */
#include "resources/EncodingParser.h"

#include <cstdint>
#include <cstdio>

#include "resources/PakClient.h"

namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;
// This is FEFF read with its two bytes in the other order.
constexpr wchar_t kSwappedByteOrderMark = 0xFFFE;

// How many continuation bytes a lead byte announces and which of its bits
// belong to the value; -1 for a byte that cannot lead a sequence.
int ContinuationBytesOf(unsigned lead, unsigned& valueBits)
{
    // For example, lead 0xC3 (110 00011) announces one continuation byte and gives value bits
    // 0x03.
    if ((lead & 0xE0) == 0xC0) {
        valueBits = lead & 0x1F;
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        valueBits = lead & 0x0F;
        return 2;
    }
    if ((lead & 0xF8) == 0xF0) {
        valueBits = lead & 0x07;
        return 3;
    }
    if ((lead & 0xFC) == 0xF8) {
        valueBits = lead & 0x03;
        return 4;
    }
    return -1;
}

// This is checked on the first continuation byte only. C0 and C1 always encode values below 0x80,
// and E0, F0 or F8 followed by a small second byte encode a value that fits in fewer bytes; E0 80
// 80, for example, would decode to 0.
bool IsOverlong(unsigned lead, unsigned second)
{
    return lead == 0xC0 || lead == 0xC1 || (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) ||
           (lead == 0xF8 && second < 0x88);
}

bool IsRefusedValue(std::uint32_t value)
{
    // Refuses surrogate halves D800 to DFFF and the two non-characters FFFE and FFFF.
    return (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF;
}

} // namespace

EncodingParser::~EncodingParser()
{
    // Closes through the pack layer, because the file was opened through it.
    if (mFile)
        PakFClose(mFile);
}

bool EncodingParser::OpenEncodedFile(const std::string& fileName)
{
    mFileName = fileName;
    mFile = PakFOpen(fileName, "rb");
    if (!mFile) {
        // The line number is 0 because nothing was read.
        mLineNumber = 0;
        mErrorText = "Unable to open file " + fileName;
        mFailed = true;
        return false;
    }
    // Reset runs after detection so the line count, error state, first-character flag and byte
    // order start fresh for the decoders.
    mEncoding = DetectEncoding();
    Reset();
    return true;
}

EncodingParser::Encoding EncodingParser::DetectEncoding()
{
    PakFSeek(mFile, 0, SEEK_END);
    long size = PakFTell(mFile);
    PakFSeek(mFile, 0, SEEK_SET);
    std::vector<unsigned> looked;
    // Reads until looked holds count bytes, keeping the bytes already read, so the three-byte
    // check reuses the first two.
    auto lookAt = [&](std::size_t count) {
        unsigned byte = 0;
        while (looked.size() < count && ReadByte(byte))
            looked.push_back(byte);
        return looked.size() == count;
    };
    Encoding encoding = Encoding::kByte;
    // Both FF FE and FE FF select UTF-16; the UTF-16 decoder later works out which order applies
    // from the mark itself.
    if (size >= 2 && lookAt(2) && ((looked[0] == 0xFF && looked[1] == 0xFE) || (looked[0] == 0xFE && looked[1] == 0xFF)))
        encoding = Encoding::kUtf16;
    else if (size >= 3 && lookAt(3) && looked[0] == 0xEF && looked[1] == 0xBB && looked[2] == 0xBF)
        encoding = Encoding::kUtf8;
    // Reading starts again at byte 0; the readers consume the signature.
    for (auto byte = looked.rbegin(); byte != looked.rend(); ++byte)
        PakUnGetC(static_cast<int>(*byte), mFile);
    return encoding;
}

void EncodingParser::Reset()
{
    mLineNumber = 1;
    mFailed = false;
    mErrorText.clear();
    // The decoders use this flag to drop only a leading byte-order mark.
    mFirstChar = true;
    // Units are read low byte first until a swapped mark turns swapping on.
    mByteSwap = false;
}

void EncodingParser::SetError(const std::string& text)
{
    mFailed = true;
    mErrorText = text;
}

void EncodingParser::PutBack(wchar_t character)
{
    mPutBack.push_back(character);
}

bool EncodingParser::GetNextChar(wchar_t& character)
{
    if (!mPutBack.empty()) {
        character = mPutBack.back();
        mPutBack.pop_back();
    } else {
        // With no file open this reports the end rather than reading.
        ReadResult result = mFile ? ReadChar(character) : ReadResult::kEnd;
        // An invalid sequence both fails the parser and ends reading, because the result is not
        // kCharacter.
        if (result == ReadResult::kInvalid)
            SetError("Illegal Character");
        if (result != ReadResult::kCharacter)
            return false;
    }
    // A newline that was put back is counted again when it is read a second time.
    if (character == L'\n')
        ++mLineNumber;
    return true;
}

bool EncodingParser::ReadByte(unsigned& byte)
{
    unsigned char value = 0;
    // A short read, at the end or on an error, counts as no byte.
    if (PakFRead(&value, 1, 1, mFile) != 1)
        return false;
    byte = value;
    return true;
}

EncodingParser::ReadResult EncodingParser::ReadChar(wchar_t& character)
{
    switch (mEncoding) {
    case Encoding::kUtf8:
        return ReadUtf8Char(character);
    case Encoding::kUtf16:
        return ReadUtf16Char(character);
    case Encoding::kByte:
        break;
    }
    return ReadByteChar(character);
}

EncodingParser::ReadResult EncodingParser::ReadByteChar(wchar_t& character)
{
    unsigned byte = 0;
    if (!ReadByte(byte))
        return ReadResult::kEnd;
    character = static_cast<wchar_t>(byte);
    return ReadResult::kCharacter;
}

EncodingParser::ReadResult EncodingParser::ReadUtf8Char(wchar_t& character)
{
    for (;;) {
        unsigned lead = 0;
        if (!ReadByte(lead))
            return ReadResult::kEnd;
        if (lead < 0x80) {
            character = static_cast<wchar_t>(lead);
            return ReadResult::kCharacter;
        }
        unsigned valueBits = 0;
        int continuationBytes = ContinuationBytesOf(lead, valueBits);
        // A lead from 80 to BF or from FC to FF makes the sequence invalid.
        if (continuationBytes < 0)
            return ReadResult::kInvalid;
        std::uint32_t value = valueBits;
        for (int i = 0; i < continuationBytes; ++i) {
            unsigned next = 0;
            // Worked example: E2 82 AC gives bits 0x2, then (0x2<<6)|0x02 = 0x82, then
            // (0x82<<6)|0x2C = 0x20AC.
            if (!ReadByte(next) || (next & 0xC0) != 0x80 || (i == 0 && IsOverlong(lead, next)))
                return ReadResult::kInvalid;
            value = (value << 6) | (next & 0x3F);
        }
        if (IsRefusedValue(value))
            return ReadResult::kInvalid;
        // Only the first byte-order mark is dropped, wherever it stands.
        if (value == kByteOrderMark && mFirstChar) {
            mFirstChar = false;
            // Skips the mark and decodes the next sequence instead.
            continue;
        }
        // A value above 0xFFFF keeps only its low 16 bits; for example, 0x1F600 gives 0xF600.
        character = static_cast<wchar_t>(value & 0xFFFF);
        return ReadResult::kCharacter;
    }
}

EncodingParser::ReadResult EncodingParser::ReadUtf16Char(wchar_t& character)
{
    for (;;) {
        unsigned low = 0;
        unsigned high = 0;
        if (!ReadByte(low) || !ReadByte(high))
            return ReadResult::kEnd;
        // The low byte comes first in the file. FF FE reads as FEFF with no swap, while FE FF
        // reads as FFFE and turns swapping on, so later units are read high byte first.
        wchar_t unit = static_cast<wchar_t>(mByteSwap ? (low << 8) | high : (high << 8) | low);
        // Only the first unit can set the byte order; a mark found later is returned as an
        // ordinary character.
        if (mFirstChar) {
            mFirstChar = false;
            if (unit == kByteOrderMark || unit == kSwappedByteOrderMark) {
                mByteSwap = unit == kSwappedByteOrderMark;
                continue;
            }
        }
        character = unit;
        return ReadResult::kCharacter;
    }
}
