#include "audio/OggPages.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>

namespace {

// Bytes handed to the page reader at a time.
constexpr std::size_t kPageReadStep = 64 * 1024;

// The page reader's state; clearing it frees its buffer.
struct OggSync {
    ogg_sync_state state{};
    OggSync() { ogg_sync_init(&state); }
    ~OggSync() { ogg_sync_clear(&state); }
};

} // namespace

bool IsCutShortOgg(const std::vector<std::uint8_t>& file)
{
    OggSync sync;
    bool lastPageEnds = false;
    for (std::size_t offset = 0; offset < file.size(); offset += kPageReadStep) {
        const std::size_t step = std::min(kPageReadStep, file.size() - offset);
        char* buffer = ogg_sync_buffer(&sync.state, long(step));
        if (!buffer)
            return false;
        std::memcpy(buffer, file.data() + offset, step);
        ogg_sync_wrote(&sync.state, long(step));
        ogg_page page;
        // Bytes that are no page (a tag after the stream) are skipped.
        for (int found = 0; (found = ogg_sync_pageseek(&sync.state, &page)) != 0;) {
            if (found > 0)
                lastPageEnds = ogg_page_eos(&page) != 0;
        }
    }
    return !lastPageEnds;
}
