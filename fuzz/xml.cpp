// Reads each input as an XML data file through the parser and its getters.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInputFile.h"
#include "resources/FatalErrorReport.h"
#include "resources/Parser.h"

namespace {

class EveryGetter : public Parser {
public:
    long long sum = 0;

protected:
    void OnElement(const std::string&) override
    {
        for (const auto& [name, value] : CurrentElement().attributes)
            sum += GetIntAttribute(name) + static_cast<long long>(GetFloatAttribute(name)) + GetBoolAttribute(name);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Malformed input is the point here; its reports would only flood the log.
    SetFatalErrorHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    EveryGetter reader;
    reader.ParseXMLFile(input.Write(data, size));
    return 0;
}
