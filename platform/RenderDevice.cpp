#include "platform/RenderDevice.h"

#include <algorithm>

namespace platform {

int VerticesForPrimitives(PrimitiveType type, int primitiveCount)
{
    if (primitiveCount <= 0)
        return 0;
    switch (type) {
    case PrimitiveType::TriangleList: return primitiveCount * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return primitiveCount + 2;
    case PrimitiveType::LineList: return primitiveCount * 2;
    case PrimitiveType::LineStrip: return primitiveCount + 1;
    }
    return 0;
}

bool TextureFitsLimits(int width, int height, const TextureLimits& limits)
{
    if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight)
        return false;
    auto isPowerOfTwo = [](int n) { return (n & (n - 1)) == 0; };
    if (limits.powerOfTwo && !(isPowerOfTwo(width) && isPowerOfTwo(height)))
        return false;
    int64_t longSide = std::max(width, height);
    int64_t shortSide = std::min(width, height);
    return limits.maxAspect <= 0 || longSide <= limits.maxAspect * shortSide;
}

bool RectInsideSurface(const DeviceRect& rect, int width, int height)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height &&
           rect.left < rect.right && rect.top < rect.bottom;
}

DeviceMatrix DeviceMatrix::Identity()
{
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

} // namespace platform
