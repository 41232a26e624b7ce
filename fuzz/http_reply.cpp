// Reads each input as an HTTP reply that arrives in pieces (of the size the
// first byte gives) and then ends with the connection closing: whatever it
// holds, the reader must neither crash, nor read past what arrived, nor keep
// more of the body than its limit.
#include "app/HTTPReplyReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = data[0] % 64 + 1;
    std::string body;
    HTTPReplyReader reader(body);
    for (size_t at = 1; at < size; at += piece) {
        reader.Append(reinterpret_cast<const char*>(data + at), std::min(piece, size - at));
        while (reader.Parse()) {
        }
    }
    reader.ConnectionClosed();
    // A reply either ends whole or fails; it never does both.
    if (body.size() > HTTPReplyReader::kMaxBody || (reader.Finished() && reader.Failure() != 0))
        std::abort();
    return 0;
}
