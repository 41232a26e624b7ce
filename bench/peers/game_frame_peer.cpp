// The peer of the game-frame benchmark: SDL's own renderer replaying the draw
// list of one of the game's frames, each frame: the same images (one texture
// each), drawn at the same places with the same blending, colour and
// filtering, into a 1280 x 720 target texture that is then copied to a window
// of that size and presented, as a plain SDL program draws a scene. Quads
// that stand upright with one colour go through SDL_RenderCopyF, the rest
// through SDL_RenderGeometry.
//
// SDL picks its renderer as on a desktop (OpenGL where there is a driver)
// and the peer names it.
//
// Usage: game_frame_peer DRAW_LIST SECONDS   prints "renderer NAME" and
//                                            "frames F seconds T cpu C"
#include "../DrawList.h"
#include "../FrameRuns.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using draw_list::Draw;
using draw_list::Frame;

// Maps a draw list blend code to an SDL mode; the custom modes apply the colour operation to alpha
// as well.
SDL_BlendMode BlendModeOf(uint8_t blend)
{
    const auto compose = [](SDL_BlendFactor source, SDL_BlendFactor destination, SDL_BlendOperation operation,
                            SDL_BlendFactor alphaSource, SDL_BlendFactor alphaDestination) {
        return SDL_ComposeCustomBlendMode(source, destination, operation, alphaSource, alphaDestination, operation);
    };
    switch (blend) {
    case draw_list::kBlendAdditive:
        return compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                       SDL_BLENDFACTOR_ONE);
    case draw_list::kBlendMultiply:
        // Multiply: the result is the source times the destination colour, and likewise for alpha.
        return compose(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                       SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
    case draw_list::kBlendSubtractive:
        // Reverse subtract: the destination minus the source.
        return compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ONE,
                       SDL_BLENDFACTOR_ONE);
    case draw_list::kBlendStraightAlpha:
        return SDL_BLENDMODE_BLEND;
    case draw_list::kBlendNone:
        return SDL_BLENDMODE_NONE;
    // Every other code, kBlendNormal among them, blends premultiplied colour over the target:
    // source plus destination times one minus the source alpha.
    default:
        return compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
}

SDL_Color ColorOf(uint32_t argb)
{
    // The colour is packed as ARGB: 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128.
    return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

// Four vertices of one colour whose corners and texture corners form
// upright rectangles with whole texel edges: what SDL_RenderCopyF draws.
struct Copy {
    SDL_Rect source;
    SDL_FRect destination;
};

// Finds the bounding box of the positions and of the texture coordinates, then accepts the quad
// only if each vertex sits on a box corner whose texture corner matches it (left with u0, top with
// v0), so flipped or rotated mappings fall through to geometry. Example: corners (10,20) to
// (42,36) mapped to texels (0,0) to (32,16) give the source {0,0,32,16} and the destination
// {10,20,32,16}.
bool AsCopy(const Draw& draw, Copy& copy)
{
    if (draw.vertices.size() != 4 || draw.image < 0)
        return false;
    float left = draw.vertices[0].x, right = left, top = draw.vertices[0].y, bottom = top;
    float u0 = draw.vertices[0].u, u1 = u0, v0 = draw.vertices[0].v, v1 = v0;
    for (const draw_list::Vertex& vertex : draw.vertices) {
        // A copy takes a single colour modulation, so every vertex must share the first one's
        // colour.
        if (vertex.color != draw.vertices[0].color)
            return false;
        left = std::min(left, vertex.x), right = std::max(right, vertex.x);
        top = std::min(top, vertex.y), bottom = std::max(bottom, vertex.y);
        u0 = std::min(u0, vertex.u), u1 = std::max(u1, vertex.u);
        v0 = std::min(v0, vertex.v), v1 = std::max(v1, vertex.v);
    }
    for (const draw_list::Vertex& vertex : draw.vertices) {
        const bool onLeft = vertex.x == left;
        const bool onTop = vertex.y == top;
        if ((onLeft ? vertex.u != u0 : vertex.u != u1) || (onTop ? vertex.v != v0 : vertex.v != v1) ||
            (!onLeft && vertex.x != right) || (!onTop && vertex.y != bottom))
            return false;
    }
    // Texture coordinates here are in texels, and SDL_Rect holds whole numbers, so fractional
    // edges cannot be copied exactly.
    if (u0 != std::floor(u0) || u1 != std::floor(u1) || v0 != std::floor(v0) || v1 != std::floor(v1))
        return false;
    copy.source = SDL_Rect{int(u0), int(v0), int(u1 - u0), int(v1 - v0)};
    copy.destination = SDL_FRect{left, top, right - left, bottom - top};
    return true;
}

// Whether every texel of the image is opaque.
bool IsOpaque(const draw_list::Image& image)
{
    return std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t texel) { return texel >> 24 == 0xFF; });
}

// A draw that blends over the target, of an opaque image at full alpha,
// gives the image's own texels: a plain SDL program draws such an image
// (one without an alpha channel) without blending.
SDL_BlendMode BlendModeOf(const Draw& draw, bool opaqueImage)
{
    // Normal and straight-alpha blending both lay the source over the target.
    const bool blendsOver = draw.blend == draw_list::kBlendNormal || draw.blend == draw_list::kBlendStraightAlpha;
    const bool fullAlpha = std::all_of(draw.vertices.begin(), draw.vertices.end(),
                                       [](const draw_list::Vertex& vertex) { return vertex.color >> 24 == 0xFF; });
    // An opaque image at alpha 0x80 still blends: only full alpha on every vertex turns blending
    // off.
    return opaqueImage && blendsOver && fullAlpha ? SDL_BLENDMODE_NONE : BlendModeOf(draw.blend);
}

// The textures and opaqueImages vectors run parallel to the frame's images, indexed by a draw's
// image; vertices and indices are reused from draw to draw so their storage is kept.
struct Replay {
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<bool> opaqueImages;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void DrawTextured(const Draw& draw, const Frame& frame)
    {
        SDL_Texture* texture = textures[size_t(draw.image)];
        // A texture can be drawn by many draws with different blending and filtering, so both are
        // set again before each draw.
        SDL_SetTextureBlendMode(texture, BlendModeOf(draw, opaqueImages[size_t(draw.image)]));
        SDL_SetTextureScaleMode(texture, draw.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        Copy copy;
        if (AsCopy(draw, copy)) {
            const SDL_Color color = ColorOf(draw.vertices[0].color);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(renderer, texture, &copy.source, &copy.destination);
            return;
        }
        // Earlier copies may have left a colour modulation on the texture; geometry carries its
        // colour in each vertex, so the modulation goes back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const draw_list::Image& image = frame.images[size_t(draw.image)];
        // SDL wants texture coordinates from 0 to 1: u = 32 on a 64-texel-wide image becomes 0.5.
        DrawGeometry(draw, texture, 1.0f / float(image.width), 1.0f / float(image.height));
    }

    void DrawGeometry(const Draw& draw, SDL_Texture* texture, float scaleU, float scaleV)
    {
        vertices.clear();
        for (const draw_list::Vertex& vertex : draw.vertices)
            vertices.push_back(SDL_Vertex{{vertex.x, vertex.y}, ColorOf(vertex.color), {vertex.u * scaleU, vertex.v * scaleV}});
        // Copied into ints, the index type SDL_RenderGeometry takes.
        indices.assign(draw.indices.begin(), draw.indices.end());
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }

    void DrawLines(const Draw& draw)
    {
        // A lines draw without vertices uses colour 0, transparent black.
        const SDL_Color color = ColorOf(draw.vertices.empty() ? 0 : draw.vertices[0].color);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_SetRenderDrawBlendMode(renderer, BlendModeOf(draw.blend));
        std::vector<SDL_FPoint> points;
        for (const draw_list::Vertex& vertex : draw.vertices)
            points.push_back(SDL_FPoint{vertex.x, vertex.y});
        SDL_RenderDrawLinesF(renderer, points.data(), int(points.size()));
    }

    void Run(const Frame& frame)
    {
        for (const Draw& draw : frame.draws) {
            if (draw.clipped) {
                // The clip is kept as left, top, right and bottom: {10, 20, 110, 70} becomes a 100
                // by 50 rectangle at (10, 20).
                const SDL_Rect clip{draw.clip[0], draw.clip[1], draw.clip[2] - draw.clip[0], draw.clip[3] - draw.clip[1]};
                SDL_RenderSetClipRect(renderer, &clip);
            } else {
                SDL_RenderSetClipRect(renderer, nullptr);
            }
            switch (draw.kind) {
            case draw_list::kClear:
                // Clears to transparent black.
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
                SDL_RenderClear(renderer);
                break;
            case draw_list::kLines:
                DrawLines(draw);
                break;
            default:
                if (draw.image >= 0) {
                    DrawTextured(draw, frame);
                } else {
                    // Untextured geometry blends with the renderer's draw blend mode, so that mode
                    // is set from the draw.
                    SDL_SetRenderDrawBlendMode(renderer, BlendModeOf(draw.blend));
                    DrawGeometry(draw, nullptr, 1, 1);
                }
            }
        }
        // Lifts the last clip so that it does not cut the copy of the target to the window.
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

int Run(const char* path, double seconds)
{
    Frame frame;
    // A frame with no width or no height cannot give a target texture, so it counts as unreadable.
    if (!draw_list::Read(path, frame) || frame.width == 0 || frame.height == 0) {
        std::fprintf(stderr, "cannot read the draw list %s\n", path);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("game frame peer", 0, 0, int(frame.width), int(frame.height), SDL_WINDOW_SHOWN);
    Replay replay;
    replay.renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!replay.renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = replay.renderer;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        std::printf("renderer %s\n", info.name);
    for (const draw_list::Image& image : frame.images) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 int(image.width), int(image.height));
        if (!texture || SDL_UpdateTexture(texture, nullptr, image.pixels.data(), int(image.width) * 4) != 0) {
            std::fprintf(stderr, "no texture: %s\n", SDL_GetError());
            return 1;
        }
        replay.textures.push_back(texture);
        replay.opaqueImages.push_back(IsOpaque(image));
    }
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            int(frame.width), int(frame.height));
    if (!target) {
        std::fprintf(stderr, "no target: %s\n", SDL_GetError());
        return 1;
    }
    // Copying the target to the window replaces what is there rather than blending over it.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    auto drawFrame = [&] {
        // Each frame is drawn into the target, and the target is then copied to the window and
        // presented.
        SDL_SetRenderTarget(renderer, target);
        replay.Run(frame);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Handles pending window events so the window keeps responding during the run.
        SDL_PumpEvents();
        return true;
    };
    drawFrame();  // textures and the driver's programs are made before the clock starts
    frame_runs::CountFrames(drawFrame, seconds);
    for (SDL_Texture* texture : replay.textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DRAW_LIST SECONDS\n", argv[0]);
        return 2;
    }
    // Text that is not a number reads as 0 seconds.
    return Run(argv[1], std::atof(argv[2]));
}
