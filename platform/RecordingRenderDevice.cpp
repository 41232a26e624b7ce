/*
 * Acts as an in-memory render device: it writes each call as a line to mCalls and keeps every
 * surface as a vector of 32-bit pixels, so both the calls and the pixels they left can be checked.
 * Surfaces live in a map under their TextureId, with the back buffer under kBackBuffer. Textures
 * and shader programs take their ids from the one counter mNextId. Draw and DrawIndexed rasterize
 * nothing: RecordDraw copies their vertices into mDraws, together with the current target, stage
 * textures, draw mode and transforms. After SimulateDeviceLoss, most calls that return a
 * DeviceResult return Lost, but ReadPixels and the size queries keep working.
 */
#include "platform/RecordingRenderDevice.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// Written as left, top, right and bottom, for example "0 0 64 32".
std::string RectText(const DeviceRect& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
           std::to_string(rect.bottom);
}

std::string ColorText(uint32_t color)
{
    char text[16];
    // Eight lowercase hex digits: 0xFF00FF00 logs as "ff00ff00".
    std::snprintf(text, sizeof text, "%08x", color);
    return text;
}

const char* PrimitiveName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::TriangleList: return "TriangleList";
    case PrimitiveType::TriangleStrip: return "TriangleStrip";
    case PrimitiveType::TriangleFan: return "TriangleFan";
    case PrimitiveType::LineList: return "LineList";
    case PrimitiveType::LineStrip: return "LineStrip";
    }
    return "?";
}

const char* FormatName(VertexFormat format)
{
    switch (format) {
    case VertexFormat::Transformed: return "Transformed";
    case VertexFormat::Screen: return "Screen";
    case VertexFormat::TwoTextures: return "TwoTextures";
    }
    return "?";
}

// Reads count vertices of type T from span.data; RecordDraw has already checked count against
// span.count and picked T from span.format.
template <typename T>
std::vector<T> CopyVertices(const VertexSpan& span, int count)
{
    const T* first = static_cast<const T*>(span.data);
    return std::vector<T>(first, first + count);
}

} // namespace

RecordingRenderDevice::RecordingRenderDevice(int backBufferWidth, int backBufferHeight)
{
    // The back buffer always exists, because ReleaseTexture refuses it, and it is marked as a
    // render target.
    mSurfaces[kBackBuffer].renderTarget = true;
    ResizeBackBuffer(backBufferWidth, backBufferHeight);
}

void RecordingRenderDevice::ResizeBackBuffer(int width, int height)
{
    Surface& backBuffer = mSurfaces[kBackBuffer];
    backBuffer.width = width;
    backBuffer.height = height;
    // Resizing wipes the back buffer to 0.
    backBuffer.pixels.assign(size_t(width) * height, 0);
}

void RecordingRenderDevice::ClearLog()
{
    // Empties both the call lines and the recorded draws; surfaces and device state stay as they
    // are.
    mCalls.clear();
    mDraws.clear();
}

void RecordingRenderDevice::Log(std::string line)
{
    mCalls.push_back(std::move(line));
}

RecordingRenderDevice::Surface* RecordingRenderDevice::Find(TextureId id)
{
    auto found = mSurfaces.find(id);
    return found == mSurfaces.end() ? nullptr : &found->second;
}

// Writes without bounds checks, so every caller first keeps rect inside the surface; right and
// bottom are exclusive.
void RecordingRenderDevice::Fill(Surface& surface, const DeviceRect& rect, uint32_t color)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill_n(surface.pixels.begin() + size_t(y) * surface.width + rect.left, rect.Width(), color);
}

TextureId RecordingRenderDevice::CreateTexture(int width, int height, bool renderTarget)
{
    // Each method logs before it checks anything, so failed calls and calls on a lost device still
    // appear in mCalls, in order.
    Log("CreateTexture " + std::to_string(width) + " " + std::to_string(height) + (renderTarget ? " target" : ""));
    // 0 is the failure id, returned for a lost device or a size outside mLimits.
    if (mLost || !TextureFitsLimits(width, height, mLimits))
        return 0;
    TextureId id = mNextId++;
    mSurfaces[id] = {width, height, renderTarget, std::vector<uint32_t>(size_t(width) * height, 0)};
    return id;
}

void RecordingRenderDevice::ReleaseTexture(TextureId id)
{
    Log("ReleaseTexture " + std::to_string(id));
    // The back buffer is never released, and an unknown id is only logged. A released texture is
    // unbound from both stages, and if it was the target, the target falls back to the back
    // buffer, so no state names a missing surface.
    if (id == kBackBuffer || !mSurfaces.erase(id))
        return;
    for (TextureId& staged : mStageTextures)
        if (staged == id)
            staged = 0;
    if (mTarget == id)
        mTarget = kBackBuffer;
}

DeviceResult RecordingRenderDevice::UploadTexture(TextureId id, const DeviceRect& rect, const uint32_t* pixels,
                                                  int pitch)
{
    Log("UploadTexture " + std::to_string(id) + " " + RectText(rect));
    if (mLost)
        return DeviceResult::Lost;
    // Uploads into the back buffer are refused. The pitch counts pixels, not bytes, and must cover
    // the rect's width.
    Surface* surface = id == kBackBuffer ? nullptr : Find(id);
    if (!surface || !pixels || !RectInsideSurface(rect, surface->width, surface->height) || pitch < rect.Width())
        return DeviceResult::Failed;
    for (int row = 0; row < rect.Height(); ++row)
        std::copy_n(pixels + size_t(row) * pitch, rect.Width(),
                    surface->pixels.begin() + size_t(rect.top + row) * surface->width + rect.left);
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::ReadPixels(TextureId id, const DeviceRect& rect, uint32_t* pixels, int pitch)
{
    Log("ReadPixels " + std::to_string(id) + " " + RectText(rect));
    // Unlike UploadTexture, reading works on the back buffer and does not check for a lost device.
    Surface* surface = Find(id);
    if (!surface || !pixels || !RectInsideSurface(rect, surface->width, surface->height) || pitch < rect.Width())
        return DeviceResult::Failed;
    for (int row = 0; row < rect.Height(); ++row)
        std::copy_n(surface->pixels.begin() + size_t(rect.top + row) * surface->width + rect.left, rect.Width(),
                    pixels + size_t(row) * pitch);
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::ColorFill(TextureId id, const DeviceRect* rect, uint32_t color)
{
    Log("ColorFill " + std::to_string(id) + " " + (rect ? RectText(*rect) : "all") + " " + ColorText(color));
    if (mLost)
        return DeviceResult::Lost;
    Surface* surface = Find(id);
    if (!surface)
        return DeviceResult::Failed;
    // A null rect fills the whole surface; a given rect must lie inside the surface, or nothing is
    // filled.
    DeviceRect whole{0, 0, surface->width, surface->height};
    if (rect && !RectInsideSurface(*rect, surface->width, surface->height))
        return DeviceResult::Failed;
    Fill(*surface, rect ? *rect : whole, color);
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::StretchRect(TextureId source, const DeviceRect& sourceRect, TextureId target,
                                                const DeviceRect& targetRect, TextureFilter filter)
{
    Log("StretchRect " + std::to_string(source) + " " + RectText(sourceRect) + " -> " + std::to_string(target) + " " +
        RectText(targetRect) + (filter == TextureFilter::Linear ? " linear" : " point"));
    if (mLost)
        return DeviceResult::Lost;
    Surface* from = Find(source);
    Surface* to = Find(target);
    // Copying a surface onto itself is refused.
    if (source == target || !from || !to || !RectInsideSurface(sourceRect, from->width, from->height) ||
        !RectInsideSurface(targetRect, to->width, to->height))
        return DeviceResult::Failed;
    // Nearest sampling at target pixel centres.
    for (int y = 0; y < targetRect.Height(); ++y) {
        // Samples the source at each target pixel's centre: stretching a source of height 4 onto a
        // target of height 2 reads rows top + 1 and top + 3.
        int sourceY = sourceRect.top + int((y + 0.5) * sourceRect.Height() / targetRect.Height());
        for (int x = 0; x < targetRect.Width(); ++x) {
            int sourceX = sourceRect.left + int((x + 0.5) * sourceRect.Width() / targetRect.Width());
            to->pixels[size_t(targetRect.top + y) * to->width + targetRect.left + x] =
                from->pixels[size_t(sourceY) * from->width + sourceX];
        }
    }
    return DeviceResult::Ok;
}

bool RecordingRenderDevice::TextureSize(TextureId id, int* width, int* height)
{
    // The back buffer is excluded here; BackBufferSize answers for it.
    Surface* surface = id == kBackBuffer ? nullptr : Find(id);
    if (!surface)
        return false;
    *width = surface->width;
    *height = surface->height;
    return true;
}

TextureLimits RecordingRenderDevice::GetTextureLimits()
{
    return mLimits;
}

void RecordingRenderDevice::SetTextureLimitsForTesting(const TextureLimits* limits)
{
    // A null pointer restores mRealLimits; CreateTexture checks sizes against whichever limits are
    // set.
    mLimits = limits ? *limits : mRealLimits;
}

DeviceResult RecordingRenderDevice::SetRenderTarget(TextureId target)
{
    Log("SetRenderTarget " + std::to_string(target));
    if (mLost)
        return DeviceResult::Lost;
    if (!Find(target))
        return DeviceResult::Failed;
    mTarget = target;
    return DeviceResult::Ok;
}

void RecordingRenderDevice::BackBufferSize(int* width, int* height)
{
    *width = mSurfaces[kBackBuffer].width;
    *height = mSurfaces[kBackBuffer].height;
}

DeviceResult RecordingRenderDevice::BeginScene()
{
    Log("BeginScene");
    if (mLost)
        return DeviceResult::Lost;
    // Scenes do not nest: a second BeginScene fails, and so does EndScene without an open scene.
    if (mInScene)
        return DeviceResult::Failed;
    mInScene = true;
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::EndScene()
{
    Log("EndScene");
    if (mLost)
        return DeviceResult::Lost;
    if (!mInScene)
        return DeviceResult::Failed;
    mInScene = false;
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::Clear(const DeviceRect* rect, uint32_t color)
{
    Log("Clear " + (rect ? RectText(*rect) : std::string("all")) + " " + ColorText(color));
    if (mLost)
        return DeviceResult::Lost;
    // mTarget always names an existing surface, since ReleaseTexture resets it, so operator[]
    // never adds an entry here.
    Surface& surface = mSurfaces[mTarget];
    DeviceRect area = rect ? *rect : DeviceRect{0, 0, surface.width, surface.height};
    DeviceRect bounds = mScissorOn ? mScissor : DeviceRect{0, 0, surface.width, surface.height};
    // Intersects the rect with the surface, and also with the scissor while it is on. For example,
    // rect -5 0 10 10 on an 8 by 8 target with the scissor off becomes 0 0 8 8. An empty result
    // fills nothing but still returns Ok, and Clear works outside a scene as well.
    area = {std::max({area.left, bounds.left, 0}), std::max({area.top, bounds.top, 0}),
            std::min({area.right, bounds.right, surface.width}), std::min({area.bottom, bounds.bottom, surface.height})};
    if (area.left < area.right && area.top < area.bottom)
        Fill(surface, area, color);
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::Present()
{
    Log("Present");
    return mLost ? DeviceResult::Lost : DeviceResult::Ok;
}

bool RecordingRenderDevice::SetVSync(bool on)
{
    Log(std::string("SetVSync ") + (on ? "1" : "0"));
    return true;
}

void RecordingRenderDevice::SetDrawMode(int mode)
{
    Log("SetDrawMode " + std::to_string(mode));
    // Kept so that the next RecordDraw copies it.
    mDrawMode = mode;
}

void RecordingRenderDevice::SetCullBackFaces(bool on)
{
    // Only logged; as with line antialiasing and sampler state, nothing is stored.
    Log(std::string("SetCullBackFaces ") + (on ? "1" : "0"));
}

void RecordingRenderDevice::SetScissorEnabled(bool on)
{
    Log(std::string("SetScissorEnabled ") + (on ? "1" : "0"));
    // Only Clear reads mScissorOn and mScissor.
    mScissorOn = on;
}

void RecordingRenderDevice::SetScissorRect(const DeviceRect& rect)
{
    Log("SetScissorRect " + RectText(rect));
    mScissor = rect;
}

void RecordingRenderDevice::SetTransform(TransformKind kind, const DeviceMatrix& matrix)
{
    // names and mTransforms are indexed by TransformKind's value, so they assume the values 0 to 2
    // in this order.
    static const char* const names[] = {"World", "View", "Projection"};
    Log(std::string("SetTransform ") + names[int(kind)]);
    mTransforms[int(kind)] = matrix;
}

void RecordingRenderDevice::SetLineAntialias(bool on)
{
    Log(std::string("SetLineAntialias ") + (on ? "1" : "0"));
}

DeviceResult RecordingRenderDevice::SetTexture(int stage, TextureId texture)
{
    Log("SetTexture " + std::to_string(stage) + " " + std::to_string(texture));
    if (mLost)
        return DeviceResult::Lost;
    // Only stages 0 and 1 exist; texture 0 unbinds a stage, and the back buffer cannot be bound.
    if (stage < 0 || stage > 1 || (texture != 0 && (texture == kBackBuffer || !Find(texture))))
        return DeviceResult::Failed;
    mStageTextures[stage] = texture;
    return DeviceResult::Ok;
}

void RecordingRenderDevice::SetSamplerState(int stage, TextureFilter filter, TextureAddress address)
{
    Log("SetSamplerState " + std::to_string(stage) + (filter == TextureFilter::Linear ? " linear" : " point") +
        (address == TextureAddress::Clamp ? " clamp" : " wrap"));
}

DeviceResult RecordingRenderDevice::RecordDraw(RecordedDraw draw, const VertexSpan& vertices, int vertexCount)
{
    if (mLost)
        return DeviceResult::Lost;
    // A draw is recorded only inside a scene, and only when the span holds at least vertexCount
    // vertices.
    if (!mInScene || !vertices.data || vertexCount <= 0 || vertexCount > vertices.count)
        return DeviceResult::Failed;
    draw.format = vertices.format;
    switch (vertices.format) {
    case VertexFormat::Transformed: draw.vertices = CopyVertices<Vertex>(vertices, vertexCount); break;
    case VertexFormat::Screen: draw.screenVertices = CopyVertices<ScreenVertex>(vertices, vertexCount); break;
    case VertexFormat::TwoTextures: draw.vertices2 = CopyVertices<Vertex2>(vertices, vertexCount); break;
    }
    // Takes a snapshot of the state in force now, so later state calls do not alter a recorded
    // draw.
    draw.target = mTarget;
    draw.textures[0] = mStageTextures[0];
    draw.textures[1] = mStageTextures[1];
    draw.drawMode = mDrawMode;
    std::copy(std::begin(mTransforms), std::end(mTransforms), draw.transforms);
    mDraws.push_back(std::move(draw));
    return DeviceResult::Ok;
}

DeviceResult RecordingRenderDevice::Draw(PrimitiveType type, int primitiveCount, const VertexSpan& vertices)
{
    Log(std::string("Draw ") + PrimitiveName(type) + " " + std::to_string(primitiveCount) + " " +
        FormatName(vertices.format));
    RecordedDraw draw;
    draw.type = type;
    draw.primitiveCount = primitiveCount;
    // VerticesForPrimitives gives the number of vertices to copy and to check against the span.
    return RecordDraw(std::move(draw), vertices, VerticesForPrimitives(type, primitiveCount));
}

DeviceResult RecordingRenderDevice::DrawIndexed(int primitiveCount, const uint16_t* indices,
                                                const VertexSpan& vertices)
{
    Log("DrawIndexed " + std::to_string(primitiveCount) + " " + FormatName(vertices.format));
    // Indexed draws are triangle lists, so the index count comes from that type, and every index
    // must be below vertices.count. On a lost device these checks are skipped, and RecordDraw
    // returns Lost.
    int indexCount = VerticesForPrimitives(PrimitiveType::TriangleList, primitiveCount);
    if (!mLost && (!indices || indexCount == 0 ||
                   std::any_of(indices, indices + indexCount, [&](uint16_t i) { return i >= vertices.count; })))
        return DeviceResult::Failed;
    RecordedDraw draw;
    draw.indexed = true;
    draw.primitiveCount = primitiveCount;
    if (indices)
        draw.indices.assign(indices, indices + indexCount);
    // The whole span is copied, since the indices may reach any of its vertices.
    return RecordDraw(std::move(draw), vertices, vertices.count);
}

ShaderId RecordingRenderDevice::CreateShaderProgram(const std::string& /*vertexSource*/, const std::string& pixelSource,
                                                    std::string* log)
{
    Log("CreateShaderProgram");
    if (mLost) {
        if (log)
            *log = "device lost";
        return 0;
    }
    // Shares mNextId with textures, so a program id never matches a texture id handed out by this
    // device. Only the pixel source is kept.
    ShaderId id = mNextId++;
    mPrograms[id] = pixelSource;
    return id;
}

void RecordingRenderDevice::ReleaseShaderProgram(ShaderId program)
{
    Log("ReleaseShaderProgram " + std::to_string(program));
    mPrograms.erase(program);
}

DeviceResult RecordingRenderDevice::SetShaderProgram(ShaderId program)
{
    Log("SetShaderProgram " + std::to_string(program));
    if (mLost)
        return DeviceResult::Lost;
    // Id 0 is accepted, as is any live program.
    return program == 0 || mPrograms.count(program) ? DeviceResult::Ok : DeviceResult::Failed;
}

bool RecordingRenderDevice::SetShaderConstant(ShaderId program, const std::string& name, const float*, int count)
{
    Log("SetShaderConstant " + std::to_string(program) + " " + name + " " + std::to_string(count));
    // The values are not stored; the call succeeds only for a live program and a positive count.
    return !mLost && mPrograms.count(program) && count > 0;
}

void RecordingRenderDevice::SimulateDeviceLoss()
{
    Log("SimulateDeviceLoss");
    mLost = true;
    // Loss also ends any open scene; BeginScene and EndScene then return Lost.
    mInScene = false;
}

} // namespace platform
