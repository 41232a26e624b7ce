/*
 * Keeps held-back image draws in maps nested by batch layer, draw mode, image and mask image.
 * Flush replays them in key order with one batch call per group, then empties the maps.
 */
#include "graphics/GraphicsBatch.h"

#include "graphics/ImageInterface.h"

void GraphicsBatch::Add(int layer, int drawMode, Image* image, const ImageRecord& record)
{
    mLayers[layer][drawMode][image].mRecords.push_back(record);
}

void GraphicsBatch::AddMasked(int layer, int drawMode, Image* image, Image* second, const MaskedRecord& record)
{
    mLayers[layer][drawMode][image].mMasked[second].push_back(record);
}

void GraphicsBatch::Flush(ImageInterface& destination, DrawState state)
{
    for (const auto& [layer, modes] : mLayers) {
        for (const auto& [mode, images] : modes) {
            // Each mode group overrides the draw mode of the state passed in; the other fields of
            // that state reach every call.
            state.mDrawMode = mode;
            for (const auto& [image, entry] : images) {
                if (!entry.mRecords.empty())
                    destination.DrawImageBatch(image, entry.mRecords, state);
                for (const auto& [second, records] : entry.mMasked)
                    destination.DrawImageBatchWithSecondTile(image, second, records, state);
            }
        }
    }
    mLayers.clear();
}
