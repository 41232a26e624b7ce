// Reads each input as the crash record that the report helper is handed, with
// the application's details at its end: whatever it holds, the readers must
// neither crash nor read past its data.
#include "app/CrashReportInfo.h"
#include "platform/CrashRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::CrashRecord record;
    if (!platform::ParseCrashRecord(std::string_view(reinterpret_cast<const char*>(data), size), record))
        return 0;
    CrashReportInfo info;
    if (CrashReportInfo::Deserialize(record.appendix, info) && info.constructTick)
        WithTimeLoaded(info.infoText, static_cast<uint32_t>(record.ticks) - *info.constructTick);
    return 0;
}
