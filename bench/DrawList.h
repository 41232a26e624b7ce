#pragma once

// The draw list of one frame as the game-frame benchmark hands it to its
// peer: the images drawn, each whole as the device holds it (0xAARRGGBB,
// premultiplied where the game premultiplies), and every draw into the
// frame in order with its vertices in target pixels (pixel centres at .5)
// and texture coordinates in image pixels. Written by the game's side, read
// by the peer; plain C++ so the peer needs nothing of the game.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace draw_list {

constexpr char kMagic[8] = {'P', 'L', 'N', 'D', 'R', 'A', 'W', '1'};

// The game's draw modes: blend factors as the peer must set them.
enum Blend : uint8_t {
    kBlendNormal = 0,       // premultiplied source over the target
    kBlendAdditive = 1,
    kBlendMultiply = 2,
    kBlendSubtractive = 4,
    kBlendStraightAlpha = 5,
    kBlendNone = 6,
};

enum Kind : uint8_t {
    kClear = 0,        // the whole target to transparent black
    kTriangles = 1,    // indexed triangles, textured when an image is given
    kLines = 2,        // a line strip through the vertices
};

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

struct Vertex {
    float x = 0, y = 0;   // target pixels
    float u = 0, v = 0;   // image pixels
    uint32_t color = 0;   // 0xAARRGGBB, multiplies the texels
};

struct Draw {
    uint8_t kind = kTriangles;
    int32_t image = -1;
    uint8_t blend = kBlendNormal;
    uint8_t linearFilter = 0;
    uint8_t clipped = 0;
    int32_t clip[4] = {};   // left, top, right, bottom
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

struct Frame {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Image> images;
    std::vector<Draw> draws;
};

namespace detail {

template <typename T>
bool Put(std::FILE* file, const T& value)
{
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}

template <typename T>
bool Get(std::FILE* file, T& value)
{
    return std::fread(&value, sizeof value, 1, file) == 1;
}

template <typename T>
bool PutVector(std::FILE* file, const std::vector<T>& values)
{
    const uint32_t count = uint32_t(values.size());
    return Put(file, count) && (count == 0 || std::fwrite(values.data(), sizeof(T), count, file) == count);
}

// At most `limit` elements, so a damaged file cannot ask for all memory.
template <typename T>
bool GetVector(std::FILE* file, std::vector<T>& values, uint32_t limit)
{
    uint32_t count = 0;
    if (!Get(file, count) || count > limit)
        return false;
    values.resize(count);
    return count == 0 || std::fread(values.data(), sizeof(T), count, file) == count;
}

constexpr uint32_t kMostElements = 1u << 26;

} // namespace detail

inline bool Write(const Frame& frame, const std::string& path)
{
    using namespace detail;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(kMagic, sizeof kMagic, 1, file) == 1 && Put(file, frame.width) && Put(file, frame.height) &&
              Put(file, uint32_t(frame.images.size()));
    for (const Image& image : frame.images)
        ok = ok && Put(file, image.width) && Put(file, image.height) && PutVector(file, image.pixels);
    ok = ok && Put(file, uint32_t(frame.draws.size()));
    for (const Draw& draw : frame.draws)
        ok = ok && Put(file, draw.kind) && Put(file, draw.image) && Put(file, draw.blend) &&
             Put(file, draw.linearFilter) && Put(file, draw.clipped) && Put(file, draw.clip) &&
             PutVector(file, draw.vertices) && PutVector(file, draw.indices);
    return std::fclose(file) == 0 && ok;
}

// False for a file that is not a whole draw list or names what it lacks.
inline bool Read(const std::string& path, Frame& frame)
{
    using namespace detail;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char magic[sizeof kMagic] = {};
    uint32_t images = 0;
    uint32_t draws = 0;
    bool ok = std::fread(magic, sizeof magic, 1, file) == 1 && std::string(magic, sizeof magic) ==
                                                                    std::string(kMagic, sizeof kMagic) &&
              Get(file, frame.width) && Get(file, frame.height) && Get(file, images) && images < kMostElements;
    if (ok)
        frame.images.resize(images);
    for (Image& image : frame.images)
        ok = ok && Get(file, image.width) && Get(file, image.height) && GetVector(file, image.pixels, kMostElements) &&
             image.pixels.size() == size_t(image.width) * image.height;
    ok = ok && Get(file, draws) && draws < kMostElements;
    if (ok)
        frame.draws.resize(draws);
    for (Draw& draw : frame.draws) {
        ok = ok && Get(file, draw.kind) && Get(file, draw.image) && Get(file, draw.blend) &&
             Get(file, draw.linearFilter) && Get(file, draw.clipped) && Get(file, draw.clip) &&
             GetVector(file, draw.vertices, kMostElements) && GetVector(file, draw.indices, kMostElements);
        ok = ok && draw.image >= -1 && draw.image < int32_t(frame.images.size());
        for (uint32_t index : draw.indices)
            ok = ok && index < draw.vertices.size();
    }
    std::fclose(file);
    return ok;
}

} // namespace draw_list
