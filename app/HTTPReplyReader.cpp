/*
 * Parses an HTTP reply incrementally. Append buffers raw bytes, and each Parse call consumes one
 * header line, one chunk piece or a run of body bytes. The caller loops until Parse returns false,
 * then appends more data or calls ConnectionClosed. Parsing moves from the headers either to chunk
 * parsing or to a plain body. Once Finished is set or Failure is nonzero, nothing more is parsed.
 * Body bytes reach the caller's string through Keep, which caps their number.
 */
#include "app/HTTPReplyReader.h"

#include "app/HTTPTransfer.h"
#include "app/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

namespace {

// Digits of the given base and nothing else, within the limit.
bool ReadWholeNumber(const std::string& text, int base, long long limit, long long& value)
{
    uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    // Rejects an empty string, a sign, spaces, trailing text, a value too large for uint64, or one
    // above limit. In base 10, "12a" fails because parsing stops before 'a'.
    if (text.empty() || error != std::errc() || stop != end || number > static_cast<uint64_t>(limit))
        return false;
    value = static_cast<long long>(number);
    return true;
}

} // namespace

bool HTTPReplyReader::Parse()
{
    if (mFinished || mFailure != 0)
        return false;
    if (mInHeaders)
        return ParseHeaderLine();
    if (mChunked)
        return ParseChunk();
    return TakeBody();
}

void HTTPReplyReader::ConnectionClosed()
{
    if (mFinished || mFailure != 0)
        return;
    // Only a body of no announced end ends with the connection.
    if (!mInHeaders && !mChunked && mContentLength < 0)
        mFinished = true;
    else
        mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
}

void HTTPReplyReader::Garbled()
{
    mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
}

bool HTTPReplyReader::TakeLine(std::string& line)
{
    const size_t end = mBuffer.find("\r\n");
    if (end == std::string::npos) {
        // An unfinished line longer than kMaxLine fails the reply instead of buffering forever. A
        // shorter one just waits for more data.
        if (mBuffer.size() > kMaxLine)
            Garbled();
        return false;
    }
    line = mBuffer.substr(0, end);
    mBuffer.erase(0, end + 2);
    return true;
}

bool HTTPReplyReader::ParseHeaderLine()
{
    std::string line;
    if (!TakeLine(line))
        return false;
    if (line.starts_with("HTTP/1."))
        ReadStatus(line);
    else if (line.empty())
        EndHeaders();
    else
        ReadHeader(line);
    return true;
}

void HTTPReplyReader::ReadStatus(const std::string& line)
{
    mSawStatus = true;
    // From "HTTP/1.1 404 Not Found", characters 9 to 11 give "404". A line shorter than 12 gives
    // an empty code, which counts as an error.
    const std::string code = line.size() >= 12 ? line.substr(9, 3) : std::string();
    if (code == "404")
        mFailure = HTTPTransfer::RESULT_NOT_FOUND;
    else if (code != "200")
        mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
}

void HTTPReplyReader::ReadHeader(const std::string& line)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    const std::string name = StringToLower(Trim(line.substr(0, colon)));
    const std::string value = Trim(line.substr(colon + 1));
    if (name == "transfer-encoding")
        mChunked = StringToLower(value) != "identity";
    else if (name == "content-length" && !ReadWholeNumber(value, 10, LLONG_MAX, mContentLength))
        Garbled();
}

void HTTPReplyReader::EndHeaders()
{
    mInHeaders = false;
    // A reply without a status line is no answer to the request.
    if (!mSawStatus)
        Garbled();
    else if (!mChunked && mContentLength == 0)
        mFinished = true;
}

bool HTTPReplyReader::ParseChunk()
{
    if (mChunkLeft < 0)
        return ParseChunkSize();
    if (mChunkLeft == 0) {
        if (mBuffer.size() < 2)
            return false;
        // The CRLF after a chunk's data must be there. Other bytes fail the reply but are still
        // dropped.
        if (!mBuffer.starts_with("\r\n"))
            Garbled();
        mBuffer.erase(0, 2);
        mChunkLeft = -1;
        return true;
    }
    // Takes what has arrived of the chunk, up to its remaining size, so one chunk may be consumed
    // over several calls.
    const size_t count = std::min<size_t>(mBuffer.size(), static_cast<size_t>(mChunkLeft));
    if (count == 0)
        return false;
    Keep(count);
    mChunkLeft -= static_cast<long long>(count);
    return true;
}

bool HTTPReplyReader::ParseChunkSize()
{
    std::string line;
    if (!TakeLine(line))
        return false;
    // A size may carry extensions after ";", which say nothing we use.
    const std::string digits = Trim(line.substr(0, line.find(';')));
    long long size = 0;
    // Sizes are limited to INT_MAX. A zero size is the last chunk and ends the reply, and any
    // trailer lines after it are not read.
    if (!ReadWholeNumber(digits, 16, INT_MAX, size))
        Garbled();
    else if (size == 0)
        mFinished = true;
    else
        mChunkLeft = size;
    return true;
}

bool HTTPReplyReader::TakeBody()
{
    if (mContentLength < 0) {
        // With no length given, every buffered byte is body until ConnectionClosed ends it.
        if (mBuffer.empty())
            return false;
        Keep(mBuffer.size());
        return true;
    }
    // Never takes past the announced length, so bytes after the body stay in the buffer.
    const size_t count = std::min<size_t>(mBuffer.size(), static_cast<size_t>(mContentLength - mReceived));
    Keep(count);
    if (mReceived == mContentLength)
        mFinished = true;
    return count > 0 || mFinished;
}

// A server that sends more than anyone reads ends the reply there.
void HTTPReplyReader::Keep(size_t count)
{
    // With a body of 65,000 bytes and a count of 1,000, room is 536: 536 bytes are appended, all
    // 1,000 are dropped from the buffer and counted, and the body at 65,536 finishes the reply.
    const size_t room = kMaxBody - std::min(mBody.size(), kMaxBody);
    mBody.append(mBuffer, 0, std::min(count, room));
    mBuffer.erase(0, count);
    mReceived += static_cast<long long>(count);
    if (mBody.size() >= kMaxBody)
        mFinished = true;
}
