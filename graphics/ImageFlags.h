#pragma once

// Flags of an Image, kept as given by "assets.xml" and the font layers.
enum ImageFlags {
    kImageMinSubdivide = 1,      // tiles of the power of two just above the size
    kImageRenderTarget = 2,      // built to be drawn into
    kImageSurfaceIsTexture = 4,  // the surface is the single tile's texture
    kImageSingleFrame = 8,       // pixels kept as compressed cels, one cel in the tiles
};
