#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/PngFile.h"
#include "widgets/WidgetManager.h"

namespace testing_support {

// A whole frame, as the draw buffer gives it back.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The application's whole screen drawn now; empty when it cannot be read
// back.
inline Frame CaptureFrame(GameApp& app)
{
    app.mWidgetManager->MarkScreenDirty();
    app.mWidgetManager->DrawFrame();
    const std::unique_ptr<Image> image = app.mRenderer->CaptureDrawBuffer();
    if (image == nullptr)
        return {};
    const uint32_t* bits = image->GetBits();
    return {image->GetWidth(), image->GetHeight(),
            std::vector<uint32_t>(bits, bits + size_t(image->GetWidth()) * image->GetHeight())};
}

// Writes the frame as a PNG file; false when it cannot.
inline bool WriteFramePNG(const std::string& path, const Frame& frame)
{
    return WritePNGImage(path, frame.width, frame.height, frame.pixels.data());
}

} // namespace testing_support
