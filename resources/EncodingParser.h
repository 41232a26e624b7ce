#pragma once

#include <string>
#include <vector>

struct PakFile;

// Turns a file's bytes into 16-bit characters, choosing the encoding from its
// first bytes (UTF-16 either way round after FF FE / FE FF, UTF-8 after
// EF BB BF, else one byte per character), and counts lines.
class EncodingParser {
public:
    EncodingParser() = default;
    virtual ~EncodingParser();
    EncodingParser(const EncodingParser&) = delete;
    EncodingParser& operator=(const EncodingParser&) = delete;

    bool OpenEncodedFile(const std::string& fileName);
    virtual void Reset();

    // False at the end of the file, after an invalid sequence (then failed,
    // "Illegal Character"), or with no file open.
    bool GetNextChar(wchar_t& character);
    // The next character read is the last one put back.
    void PutBack(wchar_t character);

    void SetError(const std::string& text);
    bool IsFailed() const { return mFailed; }
    const std::string& ErrorText() const { return mErrorText; }
    int LineNumber() const { return mLineNumber; }
    const std::string& FileName() const { return mFileName; }

private:
    enum class Encoding { kByte, kUtf8, kUtf16 };
    enum class ReadResult { kCharacter, kEnd, kInvalid };

    Encoding DetectEncoding();
    bool ReadByte(unsigned& byte);
    ReadResult ReadChar(wchar_t& character);
    ReadResult ReadByteChar(wchar_t& character);
    ReadResult ReadUtf8Char(wchar_t& character);
    ReadResult ReadUtf16Char(wchar_t& character);

    std::string mFileName;
    std::string mErrorText;
    int mLineNumber = 0;
    PakFile* mFile = nullptr;
    bool mFailed = false;
    std::vector<wchar_t> mPutBack;
    Encoding mEncoding = Encoding::kByte;
    bool mFirstChar = true;
    bool mByteSwap = false;
};
