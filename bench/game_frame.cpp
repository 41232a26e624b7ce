// The real game's frame against a plain SDL program drawing the same frame.
//
// Our side is the game itself over the built content in an X window, brought
// to a busy level: the last level, a stall on every free plot and about 60
// visitors kept on the field. It then runs frame after frame as fast as it
// can, each frame the update the main loop runs for one display frame, the
// draw of the widget tree and the present. The peer (peers/game_frame_peer,
// SDL only) replays the draw list of one of those frames, recorded once
// before the runs: the same images, places, blending, colours and filtering,
// drawn into a 1280 x 720 target texture that is copied to a window of the
// same size and presented.
//
// Both sides run pinned to the same two cores, so that processor time bounds
// their frame rate, one after the other in alternating order, three runs
// each; each counts the frames it presented and the processor time of all
// its threads (the rasteriser's among them). The figures are the medians:
// frames per second and processor milliseconds per frame, and their ratios,
// ours over the peer's. Each run of the game has user folders of its own.
// A window is needed: bench/run_game_frame starts a virtual X display when
// there is none.
//
// Usage: bench_game_frame [--seconds S] [--repeats R] [--cores LIST]
//        bench_game_frame --ours SECONDS         one run of the game
//        bench_game_frame --record DRAW_LIST     writes the peer's draw list
#include "DrawList.h"
#include "FrameRuns.h"
#include "ShortRun.h"

#include "app/MersenneRandom.h"
#include "game/LevelIntroMenu.h"
#include "game/MyGameApp.h"
#include "game/PlayLevelMenu.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/data/StallData.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MyTitleScreen.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/TextureTileGrid.h"
#include "platform/GLRenderDevice.h"
#include "resources/ImageTable.h"
#include "simulation/Customer.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/Stall.h"
#include "tests/content/ClickableWidgets.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kVisitors = 60;
// Steps for the field to fill after the stalls are built, topping the
// visitors up now and then, and frames before the clock starts.
constexpr int kSettleRounds = 10;
constexpr int kStepsPerSettleRound = 60;
constexpr int kWarmUpFrames = 30;
constexpr int kMaxStepsPerWait = 6000;
// The loader and a level's preparation take what the machine gives them;
// only a hang takes this long.
constexpr std::chrono::seconds kBackgroundWorkLimit{120};

// --- the recording device ---

// The render device with every call passed on; while armed, it writes down
// the draws into the frame's target and keeps the texels of every texture
// they sample, as they are when drawn.
class RecordingDevice final : public platform::RenderDevice {
public:
    explicit RecordingDevice(std::unique_ptr<platform::RenderDevice> device) : mDevice(std::move(device)) {}

    void Arm(platform::TextureId frameTarget)
    {
        mFrameTarget = frameTarget;
        mArmed = true;
        mDraws.clear();
        mTexels.clear();
    }
    void Disarm() { mArmed = false; }
    const std::vector<draw_list::Draw>& Draws() const { return mDraws; }
    // The texels of a texture the frame sampled: width, height, pixels.
    struct Texels {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };
    const std::map<platform::TextureId, Texels>& SampledTextures() const { return mTexels; }
    // Textures the frame's draws name by their index in the draws' image field.
    const std::vector<platform::TextureId>& TextureOrder() const { return mTextureOrder; }
    int DrawsThroughEffects() const { return mEffectDraws; }
    int DrawsWithSecondTexture() const { return mSecondTextureDraws; }

    void Lock() override { mDevice->Lock(); }
    void Unlock() override { mDevice->Unlock(); }
    bool LockUnlessBoundElsewhere() override { return mDevice->LockUnlessBoundElsewhere(); }
    void HandOver() override { mDevice->HandOver(); }
    void HandOverIfAsked() override { mDevice->HandOverIfAsked(); }

    platform::TextureId CreateTexture(int width, int height, bool renderTarget) override
    {
        return mDevice->CreateTexture(width, height, renderTarget);
    }
    void ReleaseTexture(platform::TextureId texture) override
    {
        Changed(texture);
        mDevice->ReleaseTexture(texture);
    }
    platform::DeviceResult UploadTexture(platform::TextureId texture, const platform::DeviceRect& rect,
                                         const uint32_t* pixels, int pitch) override
    {
        Changed(texture);
        return mDevice->UploadTexture(texture, rect, pixels, pitch);
    }
    platform::DeviceResult ReadPixels(platform::TextureId source, const platform::DeviceRect& rect, uint32_t* pixels,
                                      int pitch) override
    {
        return mDevice->ReadPixels(source, rect, pixels, pitch);
    }
    platform::DeviceResult ColorFill(platform::TextureId texture, const platform::DeviceRect* rect,
                                     uint32_t color) override
    {
        Changed(texture);
        if (mArmed && texture == mFrameTarget)
            RecordFill(rect, color);
        return mDevice->ColorFill(texture, rect, color);
    }
    platform::DeviceResult StretchRect(platform::TextureId source, const platform::DeviceRect& sourceRect,
                                       platform::TextureId target, const platform::DeviceRect& targetRect,
                                       platform::TextureFilter filter) override
    {
        Changed(target);
        return mDevice->StretchRect(source, sourceRect, target, targetRect, filter);
    }
    bool TextureSize(platform::TextureId texture, int* width, int* height) override
    {
        return mDevice->TextureSize(texture, width, height);
    }
    platform::TextureLimits GetTextureLimits() override { return mDevice->GetTextureLimits(); }
    void SetTextureLimitsForTesting(const platform::TextureLimits* limits) override
    {
        mDevice->SetTextureLimitsForTesting(limits);
    }

    platform::DeviceResult SetRenderTarget(platform::TextureId target) override
    {
        mTarget = target;
        return mDevice->SetRenderTarget(target);
    }
    platform::TextureId GetRenderTarget() override { return mDevice->GetRenderTarget(); }
    void BackBufferSize(int* width, int* height) override { mDevice->BackBufferSize(width, height); }
    platform::DeviceResult BeginScene() override { return mDevice->BeginScene(); }
    platform::DeviceResult EndScene() override { return mDevice->EndScene(); }
    platform::DeviceResult Clear(const platform::DeviceRect* rect, uint32_t color) override
    {
        Changed(mTarget);
        if (mArmed && mTarget == mFrameTarget)
            RecordFill(mScissorOn && !rect ? &mScissor : rect, color);
        return mDevice->Clear(rect, color);
    }
    platform::DeviceResult Present() override { return mDevice->Present(); }
    bool SetVSync(bool on) override { return mDevice->SetVSync(on); }

    void SetDrawMode(int mode) override
    {
        // Overlay keeps the factors of the mode before.
        if (mode != 3)
            mBlend = uint8_t(mode);
        mDevice->SetDrawMode(mode);
    }
    void SetCullBackFaces(bool on) override { mDevice->SetCullBackFaces(on); }
    void SetScissorEnabled(bool on) override
    {
        mScissorOn = on;
        mDevice->SetScissorEnabled(on);
    }
    void SetScissorRect(const platform::DeviceRect& rect) override
    {
        mScissor = rect;
        mDevice->SetScissorRect(rect);
    }
    void SetTransform(platform::TransformKind kind, const platform::DeviceMatrix& matrix) override
    {
        mTransforms[int(kind)] = matrix;
        mDevice->SetTransform(kind, matrix);
    }
    void SetLineAntialias(bool on) override { mDevice->SetLineAntialias(on); }
    platform::DeviceResult SetTexture(int stage, platform::TextureId texture) override
    {
        if (stage >= 0 && stage < 2)
            mStageTextures[stage] = texture;
        return mDevice->SetTexture(stage, texture);
    }
    void SetSamplerState(int stage, platform::TextureFilter filter, platform::TextureAddress address) override
    {
        if (stage == 0)
            mLinear = filter == platform::TextureFilter::Linear;
        mDevice->SetSamplerState(stage, filter, address);
    }

    platform::DeviceResult Draw(platform::PrimitiveType type, int primitiveCount,
                                const platform::VertexSpan& vertices) override
    {
        if (mArmed && mTarget == mFrameTarget)
            RecordDraw(type, platform::VerticesForPrimitives(type, primitiveCount), nullptr, 0, vertices);
        Changed(mTarget);
        return mDevice->Draw(type, primitiveCount, vertices);
    }
    platform::DeviceResult DrawIndexed(int primitiveCount, const uint16_t* indices,
                                       const platform::VertexSpan& vertices) override
    {
        if (mArmed && mTarget == mFrameTarget && indices)
            RecordDraw(platform::PrimitiveType::TriangleList, vertices.count, indices, primitiveCount * 3, vertices);
        Changed(mTarget);
        return mDevice->DrawIndexed(primitiveCount, indices, vertices);
    }

    platform::ShaderId CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource,
                                           std::string* log) override
    {
        return mDevice->CreateShaderProgram(vertexSource, pixelSource, log);
    }
    void ReleaseShaderProgram(platform::ShaderId program) override { mDevice->ReleaseShaderProgram(program); }
    platform::DeviceResult SetShaderProgram(platform::ShaderId program) override
    {
        mProgram = program;
        return mDevice->SetShaderProgram(program);
    }
    bool SetShaderConstant(platform::ShaderId program, const std::string& name, const float* values,
                           int count) override
    {
        return mDevice->SetShaderConstant(program, name, values, count);
    }
    bool IsLost() override { return mDevice->IsLost(); }
    void SimulateDeviceLoss() override { mDevice->SimulateDeviceLoss(); }
    bool DrawsIntoBackBufferAsIntoTextures() override { return mDevice->DrawsIntoBackBufferAsIntoTextures(); }

private:
    struct Placed {
        float x, y, u, v;
        uint32_t color;
    };

    void Changed(platform::TextureId texture)
    {
        if (texture != platform::kBackBuffer)
            mTexels.erase(texture);
    }

    draw_list::Draw NewDraw(uint8_t kind) const
    {
        draw_list::Draw draw;
        draw.kind = kind;
        draw.blend = mBlend;
        draw.linearFilter = mLinear;
        draw.clipped = mScissorOn;
        const platform::DeviceRect& s = mScissor;
        draw.clip[0] = s.left, draw.clip[1] = s.top, draw.clip[2] = s.right, draw.clip[3] = s.bottom;
        return draw;
    }

    void RecordFill(const platform::DeviceRect* rect, uint32_t color)
    {
        if (!rect && color == 0) {
            mDraws.push_back(NewDraw(draw_list::kClear));
            return;
        }
        int width = 0, height = 0;
        if (mFrameTarget == platform::kBackBuffer)
            mDevice->BackBufferSize(&width, &height);
        else
            mDevice->TextureSize(mFrameTarget, &width, &height);
        const platform::DeviceRect area = rect ? *rect : platform::DeviceRect{0, 0, width, height};
        draw_list::Draw draw = NewDraw(draw_list::kTriangles);
        draw.blend = draw_list::kBlendNone;
        draw.clipped = false;
        for (const auto& [x, y] : {std::pair{area.left, area.top}, {area.left, area.bottom}, {area.right, area.top},
                                   {area.right, area.bottom}})
            draw.vertices.push_back({float(x), float(y), 0, 0, color});
        draw.indices = {0, 1, 2, 2, 1, 3};
        mDraws.push_back(draw);
    }

    // A vertex of any layout in target pixels (centres at .5) and texture
    // coordinates as the texture's share.
    Placed PlaceVertex(const platform::VertexSpan& vertices, int index) const
    {
        float x = 0, y = 0, z = 0, u = 0, v = 0;
        uint32_t color = 0;
        bool transformed = true;
        auto take = [&](const auto* vertex) {
            x = vertex->x, y = vertex->y, z = vertex->z, u = vertex->u, v = vertex->v, color = vertex->color;
        };
        switch (vertices.format) {
        case platform::VertexFormat::Transformed:
            take(static_cast<const platform::Vertex*>(vertices.data) + index);
            break;
        case platform::VertexFormat::TwoTextures:
            take(static_cast<const platform::Vertex2*>(vertices.data) + index);
            break;
        case platform::VertexFormat::Screen:
            take(static_cast<const platform::ScreenVertex*>(vertices.data) + index);
            transformed = false;
            break;
        }
        if (transformed) {
            // Row vectors through world and view; the projection only maps target pixels.
            for (const platform::DeviceMatrix& m : {mTransforms[0], mTransforms[1]}) {
                const float tx = x * m.m[0] + y * m.m[4] + z * m.m[8] + m.m[12];
                const float ty = x * m.m[1] + y * m.m[5] + z * m.m[9] + m.m[13];
                const float tz = x * m.m[2] + y * m.m[6] + z * m.m[10] + m.m[14];
                x = tx, y = ty, z = tz;
            }
        }
        return Placed{x + 0.5f, y + 0.5f, u, v, color};
    }

    // Index of the texture in the order the frame first drew them, its
    // texels taken now.
    int32_t SampledTexture(platform::TextureId texture)
    {
        if (!mTexels.contains(texture)) {
            Texels texels;
            mDevice->TextureSize(texture, &texels.width, &texels.height);
            texels.pixels.resize(size_t(texels.width) * texels.height);
            mDevice->ReadPixels(texture, {0, 0, texels.width, texels.height}, texels.pixels.data(), texels.width);
            mTexels[texture] = std::move(texels);
        }
        auto known = std::find(mTextureOrder.begin(), mTextureOrder.end(), texture);
        if (known == mTextureOrder.end())
            known = mTextureOrder.insert(mTextureOrder.end(), texture);
        return int32_t(known - mTextureOrder.begin());
    }

    void RecordDraw(platform::PrimitiveType type, int vertexCount, const uint16_t* indices, int indexCount,
                    const platform::VertexSpan& vertices)
    {
        if (vertexCount <= 0 || vertexCount > vertices.count)
            return;
        const bool lines = type == platform::PrimitiveType::LineList || type == platform::PrimitiveType::LineStrip;
        draw_list::Draw draw = NewDraw(lines ? draw_list::kLines : draw_list::kTriangles);
        mEffectDraws += mProgram != 0;
        mSecondTextureDraws += mStageTextures[1] != 0;
        const platform::TextureId texture = mStageTextures[0];
        int width = 1, height = 1;
        if (texture != 0 && !lines) {
            draw.image = SampledTexture(texture);
            width = mTexels[texture].width;
            height = mTexels[texture].height;
        }
        for (int i = 0; i < vertexCount; ++i) {
            const Placed placed = PlaceVertex(vertices, i);
            draw.vertices.push_back({placed.x, placed.y, placed.u * width, placed.v * height, placed.color});
        }
        if (indices) {
            draw.indices.assign(indices, indices + indexCount);
        } else if (!lines) {
            for (int i = 2; i < vertexCount; ++i) {
                const bool list = type == platform::PrimitiveType::TriangleList;
                if (list && i % 3 != 2)
                    continue;
                if (type == platform::PrimitiveType::TriangleFan)
                    draw.indices.insert(draw.indices.end(), {0, uint32_t(i - 1), uint32_t(i)});
                else if (list || i % 2 == 0)
                    draw.indices.insert(draw.indices.end(), {uint32_t(i - 2), uint32_t(i - 1), uint32_t(i)});
                else
                    draw.indices.insert(draw.indices.end(), {uint32_t(i - 1), uint32_t(i - 2), uint32_t(i)});
            }
        }
        mDraws.push_back(std::move(draw));
    }

    std::unique_ptr<platform::RenderDevice> mDevice;
    bool mArmed = false;
    platform::TextureId mFrameTarget = 0;
    platform::TextureId mTarget = platform::kBackBuffer;
    platform::TextureId mStageTextures[2] = {};
    platform::ShaderId mProgram = 0;
    uint8_t mBlend = draw_list::kBlendNormal;
    bool mLinear = true;
    bool mScissorOn = false;
    platform::DeviceRect mScissor;
    platform::DeviceMatrix mTransforms[3] = {platform::DeviceMatrix::Identity(), platform::DeviceMatrix::Identity(),
                                             platform::DeviceMatrix::Identity()};
    std::vector<draw_list::Draw> mDraws;
    std::map<platform::TextureId, Texels> mTexels;
    std::vector<platform::TextureId> mTextureOrder;
    int mEffectDraws = 0;
    int mSecondTextureDraws = 0;
};

// A tile of a catalogue image: where it lies in the image and in its
// texture, which pages of the renderer's atlas share among many.
struct TileOfImage {
    const Image* image = nullptr;
    int imageX = 0;
    int imageY = 0;
    IntRect inTexture;
};

// The tiles of the catalogue's images by texture. A single-frame image's
// tiles hold one cel at a time, so they stand for themselves.
std::multimap<platform::TextureId, TileOfImage> TilesOfCatalogueImages()
{
    std::multimap<platform::TextureId, TileOfImage> tiles;
    for (const auto& [name, image] : ImageTable().Entries()) {
        const TextureTileGrid* grid = image ? image->GetTextureTiles() : nullptr;
        if (!grid || grid->IsSingleFrame())
            continue;
        for (size_t index = 0; index < grid->Tiles().size(); ++index) {
            const TextureTile& tile = grid->Tiles()[index];
            const int column = int(index) % grid->Columns();
            const int row = int(index) / grid->Columns();
            tiles.emplace(tile.mTexture, TileOfImage{image.get(), column * grid->TileWidth(), row * grid->TileHeight(),
                                                     {tile.mTextureX, tile.mTextureY, tile.mWidth, tile.mHeight}});
        }
    }
    return tiles;
}

// The tile of the texture that a draw samples: the one holding the middle
// of its texture coordinates.
const TileOfImage* TileDrawnFrom(const std::multimap<platform::TextureId, TileOfImage>& tiles,
                                 platform::TextureId texture, const draw_list::Draw& draw)
{
    float u = 0, v = 0;
    for (const draw_list::Vertex& vertex : draw.vertices)
        u += vertex.u / float(draw.vertices.size()), v += vertex.v / float(draw.vertices.size());
    const auto [first, last] = tiles.equal_range(texture);
    for (auto tile = first; tile != last; ++tile)
        if (FloatRect(tile->second.inTexture).Contains(u, v))
            return &tile->second;
    return nullptr;
}

// The recorded frame with the tiles of one image joined into that image,
// as a program that loads the picture draws it; a texture that is no
// catalogue image's tile stands for itself.
draw_list::Frame JoinTilesIntoImages(const RecordingDevice& device, int width, int height)
{
    const std::multimap<platform::TextureId, TileOfImage> tiles = TilesOfCatalogueImages();
    draw_list::Frame frame;
    frame.width = uint32_t(width);
    frame.height = uint32_t(height);
    std::map<const void*, int32_t> imageIndex;
    auto imageFor = [&](const void* key, int imageWidth, int imageHeight) {
        auto [known, added] = imageIndex.try_emplace(key, int32_t(frame.images.size()));
        if (added) {
            draw_list::Image image;
            image.width = uint32_t(imageWidth);
            image.height = uint32_t(imageHeight);
            image.pixels.assign(size_t(imageWidth) * imageHeight, 0);
            frame.images.push_back(std::move(image));
        }
        return known->second;
    };
    frame.draws = device.Draws();
    for (draw_list::Draw& draw : frame.draws) {
        if (draw.image < 0)
            continue;
        const platform::TextureId texture = device.TextureOrder()[size_t(draw.image)];
        const RecordingDevice::Texels& texels = device.SampledTextures().at(texture);
        const TileOfImage* tile = TileDrawnFrom(tiles, texture, draw);
        // What of the texture the image holds, and where.
        const IntRect from = tile ? tile->inTexture : IntRect{0, 0, texels.width, texels.height};
        const int toX = tile ? tile->imageX : 0;
        const int toY = tile ? tile->imageY : 0;
        draw.image = tile ? imageFor(tile->image, tile->image->GetWidth(), tile->image->GetHeight())
                          : imageFor(&texels, texels.width, texels.height);
        draw_list::Image& image = frame.images[size_t(draw.image)];
        for (int y = 0; y < from.mHeight && toY + y < int(image.height); ++y)
            for (int x = 0; x < from.mWidth && toX + x < int(image.width); ++x)
                image.pixels[size_t(toY + y) * image.width + size_t(toX + x)] =
                    texels.pixels[size_t(from.mY + y) * size_t(texels.width) + size_t(from.mX + x)];
        for (draw_list::Vertex& vertex : draw.vertices) {
            vertex.u += float(toX - from.mX);
            vertex.v += float(toY - from.mY);
        }
    }
    return frame;
}

// --- our side: the game on a busy level ---

class GameFrameApp : public MyGameApp {
public:
    GameFrameApp(double seconds, std::string drawList) : mSeconds(seconds), mDrawList(std::move(drawList)) {}

    bool ChangeDirHook(const char*) override
    {
        std::filesystem::current_path(PLENOVA_RUNTIME_DIR);
        return true;
    }

    void PreDisplayHook() override
    {
        MyGameApp::PreDisplayHook();
        if (mDrawList.empty())
            return;
        mRenderer->SetDeviceFactory([this](platform::Window& window) -> std::unique_ptr<platform::RenderDevice> {
            std::unique_ptr<platform::RenderDevice> device = platform::CreateGLRenderDevice(window);
            if (!device)
                return nullptr;
            auto recording = std::make_unique<RecordingDevice>(std::move(device));
            mRecorder = recording.get();
            return recording;
        });
    }

    void MainLoop() override
    {
        if (!ReachBusyLevel())
            std::fprintf(stderr, "The busy level was not reached\n");
        else if (mDrawList.empty())
            Measure();
        else
            mSucceeded = RecordFrame();
        Shutdown();
    }

    bool Succeeded() const { return mSucceeded; }

private:
    // The window's messages, taken in and handled as the main loop does
    // (the window's focus among them, which buttons need to take a click).
    void HandleMessages()
    {
        PumpMessages();
        while (ProcessDeferredMessages()) {
        }
    }

    // One update step, without drawing.
    void Step()
    {
        HandleMessages();
        UpdateFrame();
        UpdateTickFraction(1.0f);
        ProcessDeferredDeletes();
    }

    // While the loader or a level's route thread works, steps give it time
    // and are not counted.
    bool StepUntil(const std::function<bool()>& condition)
    {
        const auto backgroundDeadline = std::chrono::steady_clock::now() + kBackgroundWorkLimit;
        for (int step = 0; step < kMaxStepsPerWait;) {
            if (condition())
                return true;
            if (mLoadingThreadRunning || IsIntroPreparing()) {
                if (std::chrono::steady_clock::now() > backgroundDeadline)
                    return false;
                mRenderer->HandOverDeviceIfAsked();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                ++step;
            }
            Step();
        }
        return condition();
    }

    void Steps(int count)
    {
        for (int step = 0; step < count; ++step)
            Step();
    }

    bool IsIntroPreparing()
    {
        const auto* intro = Front<LevelIntroMenu>();
        return intro && !intro->GetPreparation().IsDone();
    }

    template <typename Screen>
    Screen* Front()
    {
        const std::vector<Menu*>& menus = GetMenuStack().GetMenus();
        return menus.empty() ? nullptr : dynamic_cast<Screen*>(menus.back());
    }

    // As a player clicks, once the widget shows, enabled and uncovered: the
    // pointer moves there, then the button goes down and up. False when it
    // never could be clicked.
    bool Click(const Widget& widget)
    {
        if (!StepUntil([&] { return testing_support::IsClickable(*mWidgetManager, mWidth, mHeight, widget); }))
            return false;
        int x = 0;
        int y = 0;
        testing_support::MiddleOf(widget, x, y);
        mWidgetManager->OnMouseMove(x, y);
        Step();
        mWidgetManager->OnMouseDown(x, y, 1);
        mWidgetManager->OnMouseUp(x, y, 1);
        Step();
        return true;
    }

    bool ReachBusyLevel()
    {
        auto title = [this] { return dynamic_cast<MyTitleScreen*>(mLoadingScreen.load()); };
        if (!StepUntil([&] { return title() && title()->GetPlayButton(); }))
            return false;
        GetProfileManager().CreateProfile("Bench");
        gCurrentProfileState->chosenMode = true;
        gCurrentProfileState->untimed = false;
        if (!Click(*title()->GetPlayButton()))
            return false;
        if (!StepUntil([&] { return title() == nullptr && !GetMenuStack().GetMenus().empty(); }))
            return false;
        HandleDeveloperCode(kUnlockCode);
        MarkAllMenusForClose();
        CloseMarkedMenus();
        Step();
        ShowLevelIntro(int(gLevels.size()) - 1, false);
        // The intro's buttons stand hidden until its level is ready.
        LevelIntroMenu* intro = nullptr;
        if (!StepUntil([&] { return (intro = Front<LevelIntroMenu>()) && intro->FindBoundButton("play"); }) ||
            !Click(*intro->FindBoundButton("play")))
            return false;
        PlayLevelMenu* level = nullptr;
        if (!StepUntil([&] { return (level = Front<PlayLevelMenu>()) != nullptr; }))
            return false;
        Steps(2 * kStepsPerSettleRound);
        mGrid = level->GetLevelGrid();
        BuildOnEveryPlot();
        for (int round = 0; round < kSettleRounds; ++round) {
            TopUpVisitors();
            Steps(kStepsPerSettleRound);
        }
        // Where the pointer rests, nothing lights up.
        mWidgetManager->OnMouseMove(mWidth / 2, mHeight * 3 / 4);
        return !mGrid->GetFoodStalls().empty();
    }

    // A stall of the game's food kinds on each free plot, the kinds in turn.
    void BuildOnEveryPlot()
    {
        std::vector<std::string> kinds;
        for (const StallKindRecord& kind : gStallKinds)
            if (StallFamilyOf(kind.name) == StallFamily::Food && !kind.upgrades.empty())
                kinds.push_back(kind.upgrades.front().name);
        std::vector<CellPoint> plots;
        for (const auto& [cell, plot] : mGrid->GetPlots())
            plots.push_back(cell);
        for (size_t i = 0; i < plots.size() && !kinds.empty(); ++i) {
            std::unique_ptr<Stall> stall = CreateStall(kinds[i % kinds.size()]);
            stall->SetCell(plots[i]);
            mGrid->AddChild(stall.release());
        }
    }

    void TopUpVisitors()
    {
        const std::vector<FoodStall*>& stalls = mGrid->GetFoodStalls();
        const std::vector<CellPoint>& entries = mGrid->GetEntryPoints();
        while (mGrid->Statistics().currentCustomers < kVisitors && !stalls.empty() && !entries.empty()) {
            FoodStall* stall = stalls[Rand(unsigned(stalls.size()))];
            mGrid->AddChild(new Customer(entries[Rand(unsigned(entries.size()))], *stall));
        }
    }

    // What the main loop does for one display frame, drawn and presented at
    // once.
    bool Frame()
    {
        TopUpVisitors();
        HandleMessages();
        UpdateFrame();
        const double ticks = 1000.0 / (mFrameTime * mUpdateRate);
        for (mFractionAccum += ticks - 1.0; mFractionAccum >= 1.0; mFractionAccum -= 1.0)
            UpdateFrame();
        UpdateTickFraction(float(ticks));
        ProcessDeferredDeletes();
        return RedrawScreen();
    }

    void Measure()
    {
        // Where the frames go: straight into the window, or copied there.
        std::printf("renderer %s\n", mRenderer->DrawsIntoBackBuffer() ? "into-the-back-buffer" : "copied-to-the-window");
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            Frame();
        mSucceeded = frame_runs::CountFrames([this] { return Frame(); }, mSeconds) > 0;
        std::printf("visitors %d stalls %zu\n", mGrid->Statistics().currentCustomers, mGrid->GetFoodStalls().size());
    }

    bool RecordFrame()
    {
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            Frame();
        if (!mRecorder)
            return false;
        Image& drawBuffer = *mRenderer->GetDrawBuffer();
        RendererLock lock(*mRenderer);
        const std::optional<platform::TextureId> target = drawBuffer.GetSurface();
        if (!target)
            return false;
        // The frame as the game asks for it, without the renderer's own shortcuts.
        mRenderer->SetDrawShortcuts(false);
        mRecorder->Arm(*target);
        const bool drawn = Frame();
        mRecorder->Disarm();
        mRenderer->SetDrawShortcuts(true);
        const draw_list::Frame frame = JoinTilesIntoImages(*mRecorder, drawBuffer.GetWidth(), drawBuffer.GetHeight());
        std::printf("recorded %zu draws of %zu images (%d through effects, %d with a second texture)\n",
                    frame.draws.size(), frame.images.size(), mRecorder->DrawsThroughEffects(),
                    mRecorder->DrawsWithSecondTexture());
        return drawn && !frame.draws.empty() && draw_list::Write(frame, mDrawList);
    }

    double mSeconds;
    std::string mDrawList;
    RecordingDevice* mRecorder = nullptr;
    Grid* mGrid = nullptr;
    bool mSucceeded = false;
};

int RunGame(double seconds, const std::string& drawList)
{
    // The run's sounds mix as they would for a sound card, wherever it runs.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InstallMenuScreens();
    auto app = std::make_unique<GameFrameApp>(seconds, drawList);
    app->mCommandLineParsed = true;
    app->mWindowed = true;
    app->mShowIntro = false;
    app->mSaveProfilesAtExit = false;
    app->Init();
    app->Start();
    const bool succeeded = app->Succeeded();
    app.reset();
    return succeeded ? 0 : 1;
}

// --- the comparison ---

using frame_runs::Quoted;
using frame_runs::RunResult;
using frame_runs::Side;

constexpr int kGoalRepeats = 3;

struct Options {
    double seconds = 10;
    int repeats = kGoalRepeats;
    std::string cores = "0,1";
};

// Each run of the game gets user folders of its own, made for it.
class RunFolders {
public:
    RunFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_game_frame_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~RunFolders()
    {
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    RunFolders(const RunFolders&) = delete;
    RunFolders& operator=(const RunFolders&) = delete;

    bool IsMade() const { return !mPath.empty(); }
    // The environment that puts them in place, before a command.
    std::string Environment() const
    {
        const std::string folder = Quoted(mPath.string());
        return "HOME=" + folder + " XDG_CONFIG_HOME=" + folder + "/config XDG_DATA_HOME=" + folder +
               "/data XDG_RUNTIME_DIR=" + folder + " ";
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

RunResult RunOurs(const std::string& self, const Options& options)
{
    RunFolders folders;
    if (!folders.IsMade())
        return {};
    return frame_runs::RunCountingProgram(folders.Environment() + "taskset -c " + Quoted(options.cores) + " " +
                                          Quoted(self) + " --ours " + std::to_string(options.seconds));
}

RunResult RunPeer(const std::string& peer, const std::string& drawList, const Options& options)
{
    return frame_runs::RunCountingProgram("taskset -c " + Quoted(options.cores) + " " + Quoted(peer) + " " +
                                          Quoted(drawList) + " " + std::to_string(options.seconds));
}

bool RecordDrawList(const std::string& self, const std::string& drawList)
{
    RunFolders folders;
    bool written = false;
    frame_runs::RunCommand(folders.Environment() + Quoted(self) + " --record " + Quoted(drawList),
                           [&](const char* line) {
                               if (std::strncmp(line, "recorded ", 9) == 0) {
                                   written = true;
                                   std::printf("  %s", line);
                               }
                           });
    return folders.IsMade() && written && std::filesystem::exists(drawList);
}

int Compare(const Options& options)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "No display: run bench/run_game_frame, which starts a virtual one.\n");
        return 1;
    }
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string peer = (self.parent_path() / "game_frame_peer").string();
    RunFolders listFolder;
    const std::string drawList = (listFolder.Path() / "frame.drawlist").string();
    std::printf("display %s, cores %s, load average before: %s\n", display, options.cores.c_str(),
                frame_runs::LoadAverage().c_str());
    std::printf("recording the draw list of a busy frame for the peer\n");
    std::fflush(stdout);
    if (!listFolder.IsMade() || !RecordDrawList(self.string(), drawList)) {
        std::fprintf(stderr, "The draw list could not be recorded\n");
        return 1;
    }
    Side sides[2] = {{"game", {}, {}}, {"SDL peer", {}, {}}};
    std::string renderers[2] = {"unnamed", "unnamed"};
    for (int repeat = 0; repeat < options.repeats; ++repeat) {
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (repeat + turn) % 2;
            const RunResult result = side == 0 ? RunOurs(self.string(), options) : RunPeer(peer, drawList, options);
            if (!result.renderer.empty())
                renderers[side] = result.renderer;
            if (result.ok)
                sides[side].Add(result);
            else
                std::fprintf(stderr, "%s did not report its frames\n", sides[side].name);
        }
    }
    const std::string load = frame_runs::LoadAverage();
    std::printf("frames per second over %d runs of %.0f s each, pinned to cores %s:\n", options.repeats,
                options.seconds, options.cores.c_str());
    for (const Side& side : sides)
        frame_runs::PrintSide(side);
    std::printf("renderers: game %s, SDL peer %s\n", renderers[0].c_str(), renderers[1].c_str());
    std::printf("load average after: %s\n", load.c_str());
    std::printf("game_frame: fps_ratio=%s cpu_ratio=%s load_average=%s\n",
                frame_runs::RatioText(sides[0].MedianRate(), sides[1].MedianRate()).c_str(),
                frame_runs::RatioText(sides[0].MedianProcessorMs(), sides[1].MedianProcessorMs()).c_str(),
                load.substr(0, load.find(' ')).c_str());
    const bool peerFails = sides[1].rates.empty() && PeerWithoutFigureFails(sides[1].name);
    return sides[0].rates.empty() || peerFails ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--ours") == 0)
        return RunGame(std::atof(argv[2]), "");
    if (argc == 3 && std::strcmp(argv[1], "--record") == 0)
        return RunGame(0, argv[2]);
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            options.seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--repeats") == 0)
            options.repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--cores") == 0)
            options.cores = argv[i + 1];
    }
    return Compare(options);
}
