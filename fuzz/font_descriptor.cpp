// Reads each input as a font descriptor and measures text with the font it
// describes, at its own size and rescaled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInputFile.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/FixedSizeRendererHost.h"
#include "resources/FatalErrorReport.h"
#include "text/FontImageLoader.h"
#include "text/ImageFont.h"

namespace {

// A renderer without a device: images keep their pixels, draws do nothing.
struct Setting {
    FixedSizeRendererHost host{64, 64};
    D3DInterface renderer{&host};
    Image glyphs{renderer};

    Setting()
    {
        std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFF);
        glyphs.SetBits(pixels.data(), 64, 64, false);
        SetFontImageLoader([this](const std::string&, const std::string&) { return &glyphs; });
        SetFatalErrorHandler([](const std::string&) {});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setting setting;
    static FuzzInputFile input;
    ImageFont font(setting.renderer, input.Write(data, size), true, 1.0);
    const std::string text = "AVB aeiou 0123 \xE9\xFF";
    font.StringWidth(text);
    font.AddTag("bold");
    font.SetPointSize(30);
    font.StringWidth(text);
    font.GetDefine("A");
    return 0;
}
