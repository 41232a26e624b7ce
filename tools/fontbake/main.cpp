// fontbake --name N --out FOLDER [--face F] [--bold] [--size PX]
//          [--outline PX --outline-color RRGGBB]
// bakes a system font into an image font: FOLDER/N.txt with its glyph sheets
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fontbake/FontBaker.h"

namespace {

// Returns 2, the status for a bad command line; main returns this value at every parse failure.
int Usage()
{
    std::fputs("usage: fontbake --name N --out FOLDER [--face F] [--bold] [--size PX]\n"
               "                [--outline PX --outline-color RRGGBB]\n",
               stderr);
    return 2;
}

// The whole text must be a base-10 integer ("12px" stops strtol early and fails); bounds are
// inclusive, and value is left untouched on failure. An overflowing number clamps to LONG_MAX or
// LONG_MIN, which the range test then rejects.
bool ParseInt(const char* text, int lowest, int highest, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (*end != '\0' || parsed < lowest || parsed > highest)
        return false;
    value = int(parsed);
    return true;
}

// Exactly six hex digits, so the result fits in 24 bits: "ff8000" gives 0xFF8000.
bool ParseColor(const std::string& text, uint32_t& color)
{
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    color = uint32_t(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    FontBakeOptions options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Null when the option is the last argument.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool valid = true;
        // "--bold" is the only option without a value; continue skips the ++i, so the next
        // argument is read as an option.
        if (option == "--bold") {
            options.bold = true;
            continue;
        }
        if (!value)
            return Usage();
        if (option == "--name")
            options.name = value;
        else if (option == "--out")
            folder = value;
        else if (option == "--face")
            options.face = value;
        else if (option == "--size")
            valid = ParseInt(value, 6, 256, options.size);
        else if (option == "--outline")
            valid = ParseInt(value, 0, 8, options.outlineWidth);
        else if (option == "--outline-color")
            valid = ParseColor(value, options.outlineColor);
        else
            return Usage();
        if (!valid)
            return Usage();
        // Consumes the value argument so the loop moves on to the next option.
        ++i;
    }
    // Name and output folder are required; everything else keeps the defaults of FontBakeOptions.
    if (options.name.empty() || folder.empty())
        return Usage();

    BakedFont baked;
    std::string error;
    // Writing happens only after a successful bake, and error holds the message from whichever
    // step failed.
    if (!BakeFont(options, baked, error) || !WriteBakedFont(folder, options, baked, error)) {
        std::fprintf(stderr, "fontbake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
