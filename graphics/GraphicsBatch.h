#pragma once

#include "graphics/DrawRecords.h"
#include "graphics/DrawState.h"

#include <map>
#include <vector>

class Image;
class ImageInterface;

// The image draws a drawing context holds back while batching, grouped by
// batch layer, draw mode and image so that each group goes out in one call.
// Groups are sent in key order, never in call order: a higher layer always
// after a lower one.
class GraphicsBatch {
public:
    void Add(int layer, int drawMode, Image* image, const ImageRecord& record);
    void AddMasked(int layer, int drawMode, Image* image, Image* second, const MaskedRecord& record);
    bool IsEmpty() const { return mLayers.empty(); }
    // Draws every group into the destination with the given state, each with
    // its own draw mode, then forgets them.
    void Flush(ImageInterface& destination, DrawState state);

private:
    struct ImageEntry {
        std::vector<ImageRecord> mRecords;
        std::map<Image*, std::vector<MaskedRecord>> mMasked;
    };
    using ImageMap = std::map<Image*, ImageEntry>;
    using ModeMap = std::map<int, ImageMap>;

    std::map<int, ModeMap> mLayers;
};
