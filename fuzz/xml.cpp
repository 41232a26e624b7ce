// Reads each input as an XML data file through the parser and its getters.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInputFile.h"
#include "resources/FatalErrorReport.h"
#include "resources/Parser.h"

namespace {

class EveryGetter : public Parser {
public:
    // What the getters gave, so that their calls stay. Any number can come
    // from the input: whole ones are added up wrapping around, floating ones
    // as floating, where a sum past the largest is infinity.
    unsigned wholeSum = 0;
    double floatSum = 0.0;

protected:
    void OnElement(const std::string&) override
    {
        for (const auto& [name, value] : CurrentElement().attributes) {
            wholeSum += static_cast<unsigned>(GetIntAttribute(name)) + GetBoolAttribute(name);
            floatSum += GetFloatAttribute(name);
        }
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
