/*
 * Names and writes numbered screenshot files: the folder is scanned for the highest
 * "image<n>.png", the next number names the file, and the renderer's captured draw buffer is
 * written there as PNG.
 */
#include "app/Screenshots.h"

#include "app/PathUtils.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/PngFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = "image";

// The n of "image<n>.png"; false for any other name. Whatever follows the
// digits is not looked at, as the folder search already asked for ".png".
bool ReadScreenshotNumber(std::string_view name, long long& number)
{
    if (!name.starts_with(kPrefix))
        return false;
    const char* digits = name.data() + kPrefix.size();
    // At least one digit must follow the prefix, and a number too large for long long fails the
    // read.
    return std::from_chars(digits, name.data() + name.size(), number).ec == std::errc();
}

} // namespace

int NextScreenshotNumber(const std::string& folder)
{
    long long highest = 0;
    for (const platform::FoundFile& file : platform::FindFiles(folder + "/*.png")) {
        long long number = 0;
        if (!file.isFolder && ReadScreenshotNumber(file.name, number))
            highest = std::max(highest, number);
    }
    // Capped below INT_MAX so the +1 cannot overflow; image7.png and image12.png give 13.
    return int(std::min<long long>(highest, std::numeric_limits<int>::max() - 1) + 1);
}

std::string SaveScreenshot(D3DInterface* renderer, const std::string& folder)
{
    if (!renderer)
        return {};
    // Made before numbering, so the folder search below looks in an existing folder.
    CreateFolders(folder);
    const std::string fileName =
        folder + "/" + std::string(kPrefix) + std::to_string(NextScreenshotNumber(folder)) + ".png";
    std::unique_ptr<Image> capture = renderer->CaptureDrawBuffer();
    const uint32_t* pixels = capture ? capture->GetBits() : nullptr;
    if (!pixels || !WritePNGImage(fileName, capture->GetWidth(), capture->GetHeight(), pixels))
        return {};
    return fileName;
}
