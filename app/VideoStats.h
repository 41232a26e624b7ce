#pragma once

#include <cstdint>
#include <set>
#include <string>

class Image;

// What the live images hold, by form, for the developer's video report.
struct VideoStats {
    int mImages = 0;
    int mSounds = 0;
    uint64_t mAvailableTextureMemory = 0;
    int mTextures = 0;            // images with texture tiles (all A8R8G8B8)
    int64_t mTextureBytes = 0;
    int mSurfaces = 0;            // images with a surface (all A8R8G8B8)
    int64_t mSurfaceBytes = 0;
    int mCpuImages = 0;           // images with CPU pixels or compressed cels
    int64_t mCpuBytes = 0;
};

// Counts the images of the set; the caller holds the locks that guard them.
VideoStats CollectVideoStats(const std::set<Image*>& images);

// The report shown under "Video Stats", one "\r\n"-ended line per figure,
// sizes in KB with thousands separated.
std::string FormatVideoStats(const VideoStats& stats);
