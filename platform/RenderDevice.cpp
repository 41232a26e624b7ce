/*
 * Free helpers shared by device implementations: vertex counts per primitive, texture-size and
 * rectangle checks, and the projection that maps image pixels onto a target.
 */
#include "platform/RenderDevice.h"

#include <algorithm>

namespace platform {

int VerticesForPrimitives(PrimitiveType type, int primitiveCount)
{
    // Zero or negative counts give 0 vertices, and so does a type outside the enum.
    if (primitiveCount <= 0)
        return 0;
    switch (type) {
    case PrimitiveType::TriangleList: return primitiveCount * 3;
    // Strips and fans share their first two vertices, so each primitive adds one: 2 triangles need
    // 4 vertices, where a list needs 6.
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
    // Relies on the earlier check that sizes are at least 1: 8 & 7 is 0, 6 & 5 is 4.
    auto isPowerOfTwo = [](int n) { return (n & (n - 1)) == 0; };
    if (limits.powerOfTwo && !(isPowerOfTwo(width) && isPowerOfTwo(height)))
        return false;
    // 64-bit, so maxAspect times the short side cannot overflow. With maxAspect 8, 4096 x 16 fails
    // because 4096 > 128.
    int64_t longSide = std::max(width, height);
    int64_t shortSide = std::min(width, height);
    return limits.maxAspect <= 0 || longSide <= limits.maxAspect * shortSide;
}

bool RectInsideSurface(const DeviceRect& rect, int width, int height)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height &&
           rect.left < rect.right && rect.top < rect.bottom;
}

DeviceMatrix TargetProjection(int imageWidth, int imageHeight, int surfaceWidth, int surfaceHeight)
{
    const float w = float(imageWidth);
    const float h = float(imageHeight);
    const float left = -0.25f;
    const float right = float(unsigned(2 * surfaceWidth - imageWidth)) * 0.25f / w;
    const float bottom = float(unsigned(2 * surfaceHeight - imageHeight)) * 0.25f / w;
    const float top = -h * 0.25f / w;
    const float nearZ = 1.0f;
    const float farZ = 100.0f * w;
    // Moves the image centre to the origin and 2w along z, between the near plane at 1 and the far
    // plane at 100w.
    DeviceMatrix translate = DeviceMatrix::Identity();
    translate.m[12] = -w / 2;
    translate.m[13] = -h / 2;
    translate.m[14] = 2 * w;
    DeviceMatrix projection{};
    projection.m[0] = 2 * nearZ / (right - left);
    projection.m[5] = 2 * nearZ / (top - bottom);
    projection.m[8] = (left + right) / (left - right);
    projection.m[9] = (top + bottom) / (bottom - top);
    projection.m[10] = farZ / (farZ - nearZ);
    projection.m[11] = 1;
    projection.m[14] = nearZ * farZ / (nearZ - farZ);
    DeviceMatrix product{};
    // Row vectors multiply from the left, so translate x projection applies the translation first.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product.m[row * 4 + column] += translate.m[row * 4 + k] * projection.m[k * 4 + column];
    return product;
}

DeviceMatrix DeviceMatrix::Identity()
{
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

} // namespace platform
