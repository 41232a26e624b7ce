#pragma once

#include <cstddef>
#include <string>

// Reads an HTTP/1.x reply as it arrives: the status line, the headers (their
// names in any letter case), then a body that is chunked, of a given length,
// or runs until the server closes. The reply is complete only once its body
// ended as announced: a chunked one at its zero-size chunk, one of a given
// length when that many bytes arrived, any other when the connection closed.
// A reply cut off before that, or garbled, is a failure.
class HTTPReplyReader {
public:
    // The body is kept only up to this many bytes; reaching it ends the reply.
    static constexpr size_t kMaxBody = 64 * 1024;
    // A header or chunk-size line longer than this is a failure.
    static constexpr size_t kMaxLine = 16 * 1024;

    // The body is collected into the string given, which must outlive the reader.
    explicit HTTPReplyReader(std::string& body) : mBody(body) {}

    void Append(const char* data, size_t count) { mBuffer.append(data, count); }
    // One step over what has arrived; false when it needs more data.
    bool Parse();
    // Nothing more will arrive. Call once Parse makes no more progress.
    void ConnectionClosed();

    bool Finished() const { return mFinished; }
    // 0, or the transfer result (HTTPTransfer::Result) the reply calls for.
    int Failure() const { return mFailure; }

private:
    bool TakeLine(std::string& line);
    bool ParseHeaderLine();
    void ReadStatus(const std::string& line);
    void ReadHeader(const std::string& line);
    void EndHeaders();
    bool ParseChunk();
    bool ParseChunkSize();
    bool TakeBody();
    void Keep(size_t count);
    void Garbled();

    std::string& mBody;
    std::string mBuffer;
    bool mInHeaders = true;
    bool mSawStatus = false;
    bool mChunked = false;
    long long mContentLength = -1; // -1: none given
    long long mReceived = 0;
    long long mChunkLeft = -1;     // -1: a size line is next; 0: the line end after a chunk
    bool mFinished = false;
    int mFailure = 0;
};
