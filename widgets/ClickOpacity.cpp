#include "widgets/ClickOpacity.h"

#include "resources/ConstantTables.h"

#include <atomic>

namespace {

constexpr const char* kThresholdName = "opacity_threshold";
// Outside the range of an alpha byte: nothing kept yet.
constexpr int kThresholdUnread = 256;
std::atomic<int> gOpacityThreshold{kThresholdUnread};

} // namespace

int ClickOpacityThreshold()
{
    const int kept = gOpacityThreshold.load();
    if (kept != kThresholdUnread)
        return kept;
    // A lookup before the constants leaves the name in the table without a
    // value, so only a stored value may be kept.
    const bool defined = IntConstantTable().IsDefined(kThresholdName);
    const int threshold = LookupIntConstant(kThresholdName);
    if (defined)
        gOpacityThreshold = threshold;
    return threshold;
}
