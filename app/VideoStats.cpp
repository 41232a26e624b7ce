/*
 * Gathers per-form image counts and byte sizes from a set of live images and renders them as the
 * developer's text report; mSounds and mAvailableTextureMemory are not filled by the collector and
 * stay 0 unless the caller sets them.
 */
#include "app/VideoStats.h"

#include "app/ImageDump.h"
#include "app/StringUtils.h"
#include "graphics/Image.h"

#include <algorithm>
#include <climits>

namespace {

std::string Kilobytes(uint64_t bytes)
{
    // Bytes are floored to whole KB and capped at INT_MAX to fit CommaSeparate's int: 1,536,000
    // bytes show as "1,500".
    return CommaSeparate(static_cast<int>(std::min<uint64_t>(bytes / 1024, INT_MAX)));
}

} // namespace

VideoStats CollectVideoStats(const std::set<Image*>& images)
{
    VideoStats stats;
    stats.mImages = static_cast<int>(images.size());
    // Each pointer is dereferenced, so the set must hold no null; one image can count under
    // several forms, and mImages also counts images that have none.
    for (const Image* image : images) {
        const ImageMemory memory = MeasureImageMemory(*image);
        if (image->HasTextureTiles()) {
            ++stats.mTextures;
            stats.mTextureBytes += memory.texture;
        }
        if (image->HasSurface()) {
            ++stats.mSurfaces;
            stats.mSurfaceBytes += memory.surface;
        }
        if (memory.bits > 0) {
            ++stats.mCpuImages;
            stats.mCpuBytes += memory.bits;
        }
    }
    return stats;
}

std::string FormatVideoStats(const VideoStats& stats)
{
    // Surfaces are A8R8G8B8 like the textures, whatever the display's format.
    return StrFormat("Num Images: %d\r\n", stats.mImages) + StrFormat("Num Sounds: %d\r\n", stats.mSounds) +
           StrFormat("Available Texture Memory: %s KB\r\n", Kilobytes(stats.mAvailableTextureMemory).c_str()) +
           StrFormat("Texture A8R8G8B8: %d - %s KB\r\n", stats.mTextures,
                     Kilobytes(static_cast<uint64_t>(stats.mTextureBytes)).c_str()) +
           StrFormat("Surface A8R8G8B8: %d - %s KB\r\n", stats.mSurfaces,
                     Kilobytes(static_cast<uint64_t>(stats.mSurfaceBytes)).c_str()) +
           StrFormat("RAM: %d - %s KB\r\n", stats.mCpuImages,
                     Kilobytes(static_cast<uint64_t>(stats.mCpuBytes)).c_str());
}
