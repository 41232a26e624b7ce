#pragma once

#include "app/CritSect.h"

#include <memory>

class D3DInterface;
class Image;

// The render-target images the drawing context reuses instead of creating
// them per frame: the layer images of layer mode, and the two scratch images
// of the shader draws. They live until their renderer goes.

// Guards the pool of layer images, which any drawing thread may take from.
extern CritSect gLayerImagePoolLock;

// The most recently returned layer image of this renderer, or a new empty
// render target when the pool has none; its size is the caller's business.
std::unique_ptr<Image> TakeLayerImage(D3DInterface& renderer);
void ReturnLayerImage(std::unique_ptr<Image> image);

// Scratch image 0 or 1 of this renderer, at least width x height: kept when
// large enough, else made anew at that size. Callers hold the device lock
// while they use it.
Image& ShaderScratchImage(D3DInterface& renderer, int index, int width, int height);

// Deletes every pooled and scratch image of a renderer that is shutting down.
void FreeGraphicsImages(D3DInterface& renderer);
