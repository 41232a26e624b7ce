// buttonstates <picture.png> <out-prefix>
// writes out-prefix + Up.png, Over.png, Down.png and Disabled.png
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/PngFile.h"
#include "platform/FileSystem.h"
#include "tools/buttonstates/ButtonStates.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: buttonstates <picture.png> <out-prefix>\n", stderr);
        // Exit code 2 marks wrong usage; 1 marks any later failure.
        return 2;
    }
    const auto picture = LoadPNGImage(platform::PathFromNative(argv[1]));
    if (!picture) {
        std::fprintf(stderr, "buttonstates: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    const int width = picture->GetWidth();
    const int height = picture->GetHeight();
    // Copies width × height pixels, one per pixel of the picture, for MakeButtonStates.
    const std::vector<uint32_t> pixels(picture->GetBits(), picture->GetBits() + size_t(width) * height);
    std::string error;
    const std::vector<StateImage> states = MakeButtonStates(width, height, pixels, error);
    // An empty result means failure, with the reason left in error.
    if (states.empty()) {
        std::fprintf(stderr, "buttonstates: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (const StateImage& state : states) {
        // The suffix is joined straight onto the prefix: prefix ui/Ok gives ui/OkUp.png.
        const std::string path = std::string(argv[2]) + state.suffix + ".png";
        // Stops at the first file that fails; states written before it stay on disk.
        if (!WritePNGImage(platform::PathFromNative(path), width, height, state.pixels.data())) {
            std::fprintf(stderr, "buttonstates: %s cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
