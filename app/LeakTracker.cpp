/*
 * Keeps one process-wide table of live allocations, keyed by address. RecordAllocation fills it
 * while tracking is on, ForgetAllocation removes entries, and DumpMemoryLeaks writes out whatever
 * remains. Each public function takes the table's lock first, so calls from several threads share
 * one table.
 */
#include "app/LeakTracker.h"

#include "app/CritSect.h"
#include "app/StringUtils.h"
#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"
#include "platform/NeverDestroyed.h"

#include <ctime>
#include <fstream>
#include <map>

namespace {

struct Allocation {
    int size = 0;
    std::string file;
    int line = 0;
};

struct LeakTable {
    CritSect lock;
    bool enabled = false;
    std::map<const void*, Allocation> allocations;
};

// Built on first use, so allocation hooks may call in during start-up.
LeakTable& Table()
{
    static platform::NeverDestroyed<LeakTable> table;
    return *table;
}

// The C library's standard date text, ending in a line feed.
std::string LocalDateText()
{
    const std::time_t now = std::time(nullptr);
    char text[64] = {};
    std::strftime(text, sizeof(text), "%a %b %e %H:%M:%S %Y\n", std::localtime(&now));
    return text;
}

std::string ReportPath(const std::string& folder)
{
    // For example, "logs" and "logs/" both give "logs/mem_leaks.txt", while an empty folder gives
    // just "mem_leaks.txt".
    const bool needsSeparator = !folder.empty() && folder.back() != '/' && folder.back() != '\\';
    return folder + (needsSeparator ? "/" : "") + "mem_leaks.txt";
}

// Every line of the report goes to the file and to the debug output.
void WriteLine(std::ofstream& file, const std::string& text)
{
    file << text;
    platform::DebugOutput(text);
}

} // namespace

void EnableLeakTracking(bool enabled)
{
    LeakTable& table = Table();
    std::lock_guard lock(table.lock);
    table.enabled = enabled;
}

void RecordAllocation(const void* address, int size, const char* file, int line)
{
    LeakTable& table = Table();
    std::lock_guard lock(table.lock);
    // A repeated address replaces its earlier record, and a null file name is stored as empty.
    if (table.enabled)
        table.allocations[address] = Allocation{size, file ? file : "", line};
}

void ForgetAllocation(const void* address)
{
    LeakTable& table = Table();
    std::lock_guard lock(table.lock);
    // This erases even while tracking is off, so blocks recorded earlier can still be forgotten.
    // Unknown addresses are ignored.
    table.allocations.erase(address);
}

void DumpMemoryLeaks(const std::string& folder)
{
    LeakTable& table = Table();
    std::lock_guard lock(table.lock);
    if (!table.enabled)
        return;
    std::ofstream file(platform::NativePath(ReportPath(folder)), std::ios::trunc);
    if (!file)
        return;
    // The date text already ends in a line feed, so a blank line follows the header.
    const std::string header = StrFormat("Memory Leak Report for %s\n", LocalDateText().c_str());
    file << header;
    platform::DebugOutput("\n" + header);

    int total = 0;
    for (const auto& [address, allocation] : table.allocations) {
        // A size of 1 reads "1 byte"; a size of 0, or 2 and more, reads "bytes".
        WriteLine(file, StrFormat("%s(%d) : Leak %d byte%s\n", allocation.file.c_str(), allocation.line,
                                  allocation.size, allocation.size > 1 ? "s" : ""));
        total += allocation.size;
    }
    WriteLine(file, std::string(59, '-') + "\n");
    WriteLine(file, StrFormat("Total Unfreed: %d bytes\n\n", total));
}
