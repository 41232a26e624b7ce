#include "graphics/GraphicsImagePool.h"

#include "graphics/Image.h"
#include "platform/NeverDestroyed.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

CritSect gLayerImagePoolLock;

namespace {

// Never destroyed, as the image tables are: their images reach the renderer.
platform::NeverDestroyed<std::vector<std::unique_ptr<Image>>> gLayerImagePool;

// Two per renderer; their users hold that renderer's device lock.
platform::NeverDestroyed<std::map<const D3DInterface*, std::array<std::unique_ptr<Image>, 2>>> gScratchImages;
CritSect gScratchImagesLock;

} // namespace

std::unique_ptr<Image> TakeLayerImage(D3DInterface& renderer)
{
    {
        std::lock_guard lock(gLayerImagePoolLock);
        const auto found = std::find_if(gLayerImagePool->rbegin(), gLayerImagePool->rend(),
                                        [&](const auto& image) { return &image->GetRenderer() == &renderer; });
        if (found != gLayerImagePool->rend()) {
            std::unique_ptr<Image> image = std::move(*found);
            gLayerImagePool->erase(std::next(found).base());
            return image;
        }
    }
    return std::make_unique<Image>(renderer, true);
}

void ReturnLayerImage(std::unique_ptr<Image> image)
{
    std::lock_guard lock(gLayerImagePoolLock);
    gLayerImagePool->push_back(std::move(image));
}

Image& ShaderScratchImage(D3DInterface& renderer, int index, int width, int height)
{
    std::lock_guard lock(gScratchImagesLock);
    std::unique_ptr<Image>& image = (*gScratchImages)[&renderer][size_t(index)];
    if (!image || image->GetWidth() < width || image->GetHeight() < height) {
        // A new image rather than a resize: a resized target would first read
        // its old surface back at the new size.
        image = std::make_unique<Image>(renderer, true);
        image->Create(width, height);
    }
    return *image;
}

void FreeGraphicsImages(D3DInterface& renderer)
{
    std::vector<std::unique_ptr<Image>> going;
    {
        std::lock_guard lock(gLayerImagePoolLock);
        for (auto& image : *gLayerImagePool)
            if (&image->GetRenderer() == &renderer)
                going.push_back(std::move(image));
        std::erase(*gLayerImagePool, nullptr);
    }
    std::lock_guard lock(gScratchImagesLock);
    gScratchImages->erase(&renderer);
}
