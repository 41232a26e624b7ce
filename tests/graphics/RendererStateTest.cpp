/*
 * Checks renderer logic on a RecordingRenderDevice, reading the log of device calls instead of
 * pixels. It covers which states are set and when, which blend mode a draw chooses, and which
 * blocks and batches become draws. It also covers how scissors, tiles and atlas pages are laid out
 * and freed, when single-frame images upload, and how presents and the cursor reach the back
 * buffer. RendererStateTest starts each test with a recording renderer and an empty log, and the
 * two helpers search that log by prefix or by whole entry.
 */
#include "RendererFixture.h"

#include "graphics/ImageFlags.h"
#include "graphics/TextureLimits.h"
#include "graphics/TextureTileGrid.h"
#include "graphics/TileDrawing.h"

#include <algorithm>

namespace {

// Counts entries that start with prefix, since rfind from position 0 can only match there; "Draw "
// with its space and "Draw" can therefore match different sets of entries.
int CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

bool HasCall(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

// Logic of the renderer on a device that records its calls.
class RendererStateTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererSetup setup;
        setup.recording = true;
        StartRenderer(setup);
        // The log is cleared so each test sees only its own calls, not the renderer's start-up.
        mRecording->ClearLog();
    }

    const std::vector<std::string>& Calls() const { return mRecording->Calls(); }
    Image& Buffer() { return *mRenderer->GetDrawBuffer(); }
};

TEST_F(RendererStateTest, EqualStatesAreSetOnce)
{
    DrawState state = Mode(kDrawModeAdditive);
    state.mCull = true;
    state.mHasMatrix = true;
    state.mMatrix.Translate(3, 4, 0);
    Buffer().FillRect({1, 1, 2, 2}, gColorWhite, state);
    EXPECT_EQ(CountCalls(Calls(), "SetDrawMode"), 1);
    EXPECT_TRUE(HasCall(Calls(), "SetTransform View"));
    mRecording->ClearLog();
    // The second fill has the same state, so no setter is called again and only the draw itself is
    // logged.
    Buffer().FillRect({5, 5, 2, 2}, gColorWhite, state);
    for (const char* setter : {"SetDrawMode", "SetCullBackFaces", "SetTransform"})
        EXPECT_EQ(CountCalls(Calls(), setter), 0) << setter;
    EXPECT_EQ(CountCalls(Calls(), "Draw "), 1);
}

TEST_F(RendererStateTest, NormalModeOnStraightPixelsBlendsAsStraightAlpha)
{
    Image* straight = MakeImage(4, 4, Solid(16, 0x80FF0000), false);
    Image* premultiplied = MakeImage(4, 4, Solid(16, 0x80FF0000), true);
    const struct {
        Image* image;
        int mode;
        const char* expected;
    } cases[] = {
        {straight, kDrawModeNormal, "SetDrawMode 5"},
        {straight, kDrawModeAdditive, "SetDrawMode 1"},
        {premultiplied, kDrawModeNormal, "SetDrawMode 0"},
    };
    for (const auto& c : cases) {
        mRecording->ClearLog();
        Buffer().DrawImage(c.image, 0, 0, WholeOf(*c.image), gColorWhite, Mode(c.mode));
        // An image loaded without premultiplying turns normal mode into mode 5, straight alpha;
        // other modes, and premultiplied images, keep their own mode.
        EXPECT_TRUE(HasCall(Calls(), c.expected)) << c.expected;
    }
}

TEST_F(RendererStateTest, TransparentBlocksAreLeftOutWhereTheBlendKeepsTheTarget)
{
    // A 64 x 64 picture with a square in its middle: only the blocks of 16
    // texels that hold the square are drawn.
    std::vector<uint32_t> pixels(64 * 64, 0);
    for (int y = 24; y < 40; ++y)
        std::fill_n(pixels.begin() + y * 64 + 24, 16, 0xFFFFFFFFu);
    Image* image = MakeImage(64, 64, pixels);
    struct Case {
        int mode;
        float left, right;   // the drawn quads' extent in x
    };
    // The square spans texels 24 to 39, inside the 16-texel blocks 16..31 and 32..47. Normal and
    // additive leave the target alone under transparent texels, so they draw only 16 to 48, while
    // multiply and opaque change it there and draw all of 0 to 64.
    for (const Case& c : {Case{kDrawModeNormal, 16, 48}, Case{kDrawModeAdditive, 16, 48},
                          Case{kDrawModeMultiply, 0, 64}, Case{kDrawModeOpaque, 0, 64}}) {
        mRecording->ClearLog();
        Buffer().DrawImage(image, 0, 0, WholeOf(*image), gColorWhite, Mode(c.mode));
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const platform::RecordedDraw& draw : mRecording->Draws())
            for (const platform::Vertex& vertex : draw.vertices) {
                // Vertices sit half a pixel before the pixel edges, so adding 0.5 gives the edges;
                // the square is centred, so the extent in y equals the extent in x.
                left = std::min(left, vertex.x + 0.5f), right = std::max(right, vertex.x + 0.5f);
                top = std::min(top, vertex.y + 0.5f), bottom = std::max(bottom, vertex.y + 0.5f);
            }
        EXPECT_EQ(left, c.left) << "mode " << c.mode;
        EXPECT_EQ(right, c.right) << "mode " << c.mode;
        EXPECT_EQ(top, c.left) << "mode " << c.mode;
        EXPECT_EQ(bottom, c.right) << "mode " << c.mode;
    }
}

TEST_F(RendererStateTest, OpaquePicturesAtFullAlphaAreDrawnWithoutBlending)
{
    Image* opaque = MakeImage(8, 8, Solid(64, 0xFF804020), true);
    Image* clear = MakeImage(8, 8, Solid(64, 0xFE804020), true);
    const struct {
        const char* name;
        Image* image;
        int mode;
        Color color;
        bool shortcuts;
        const char* expected;
    } cases[] = {
        {"normal", opaque, kDrawModeNormal, gColorWhite, true, "SetDrawMode 6"},
        {"straight alpha", opaque, kDrawModeStraightAlpha, gColorWhite, true, "SetDrawMode 6"},
        {"at half alpha", opaque, kDrawModeNormal, Color::FromRgba(255, 255, 255, 128), true, "SetDrawMode 0"},
        {"with a texel not quite opaque", clear, kDrawModeNormal, gColorWhite, true, "SetDrawMode 0"},
        {"additive", opaque, kDrawModeAdditive, gColorWhite, true, "SetDrawMode 1"},
        {"without shortcuts", opaque, kDrawModeNormal, gColorWhite, false, "SetDrawMode 0"},
    };
    for (const auto& c : cases) {
        mRenderer->SetDrawShortcuts(c.shortcuts);
        // Each case first draws in multiply mode, so its own draw changes the mode and logs a
        // SetDrawMode even when the mode matches the case before.
        Buffer().FillRect({0, 0, 1, 1}, gColorWhite, Mode(kDrawModeMultiply));
        mRecording->ClearLog();
        Buffer().DrawImage(c.image, 0, 0, WholeOf(*c.image), c.color, Mode(c.mode));
        EXPECT_TRUE(HasCall(Calls(), c.expected)) << c.name;
    }
    mRenderer->SetDrawShortcuts(true);
}

TEST_F(RendererStateTest, ScissorFollowsTheClip)
{
    Image* image = MakeImage(4, 4, Solid(16, 0xFFFFFFFF));
    const FloatRect clip(10.7f, 20.2f, 100.6f, 50.5f);
    Buffer().DrawImageRotated(image, 0, 0, WholeOf(*image), &clip, gColorWhite, Mode(0), 0, 0, 0);
    EXPECT_TRUE(HasCall(Calls(), "SetScissorEnabled 1"));
    // Left and top truncate to 10 and 20, the right edge 10.7 + 100.6 = 111.3 to 111 and the
    // bottom edge 20.2 + 50.5 = 70.7 to 70. The rectangle is logged unclamped, past the 64 x 48
    // target.
    EXPECT_TRUE(HasCall(Calls(), "SetScissorRect 10 20 111 70"));
    mRecording->ClearLog();
    const FloatRect wholeTarget(0, 0, 64, 48);
    Buffer().DrawImageRotated(image, 0, 0, WholeOf(*image), &wholeTarget, gColorWhite, Mode(0), 0, 0, 0);
    EXPECT_TRUE(HasCall(Calls(), "SetScissorEnabled 0")) << "a clip of the whole target is no clip";
}

TEST_F(RendererStateTest, PolygonOfTwoPointsDrawsNothing)
{
    const int points[] = {1, 1, 10, 10};
    Buffer().FillPolygon(points, 2, gColorWhite, nullptr, Mode(0), 0, 0);
    EXPECT_EQ(CountCalls(Calls(), "Draw"), 0);
    EXPECT_EQ(CountCalls(Calls(), "BeginScene"), 0);
}

TEST_F(RendererStateTest, LargeBatchesAreSplitWithinSixteenBitIndices)
{
    Image* image = MakeImage(4, 4, Solid(16, 0xFFFFFFFF));
    // The 100 records past the limit force a second indexed draw.
    const int recordCount = kMaxQuadsPerIndexedDraw + 100;
    const std::vector<ImageRecord> records(size_t(recordCount), ImageRecord{true, 1, 1, FloatRect(0, 0, 2, 2), gColorWhite, {}});
    Buffer().DrawImageBatch(image, records, Mode(0));
    std::vector<int> quadsPerCall;
    for (const platform::RecordedDraw& draw : mRecording->Draws()) {
        ASSERT_TRUE(draw.indexed);
        const int vertexCount = int(draw.vertices.size());
        // Sixteen-bit indices reach at most 65536 vertices, so every index must also stay below
        // the draw's own vertex count.
        EXPECT_LE(vertexCount, 65536);
        EXPECT_LT(*std::max_element(draw.indices.begin(), draw.indices.end()), vertexCount);
        // Each quad is two triangles, so primitives / 2 gives the quads in that draw.
        quadsPerCall.push_back(draw.primitiveCount / 2);
    }
    EXPECT_EQ(quadsPerCall, (std::vector<int>{kMaxQuadsPerIndexedDraw, 100}));
}

TEST_F(RendererStateTest, MinimizedWindowStopsOnlyDrawsIntoTheDrawBuffer)
{
    mHost.mMinimized = true;
    Image* other = MakeTarget(8, 8, false);
    Buffer().FillRect({0, 0, 4, 4}, gColorWhite, Mode(0));
    // While minimized, only the draw buffer's draws are skipped; the other image still draws.
    EXPECT_EQ(CountCalls(Calls(), "Draw "), 0);
    other->FillRect({0, 0, 4, 4}, gColorWhite, Mode(0));
    EXPECT_EQ(CountCalls(Calls(), "Draw "), 1);
}

TEST_F(RendererStateTest, UnregisteringTheCurrentTargetForgetsIt)
{
    Image* target = MakeTarget(8, 8, true);
    target->FillRect({0, 0, 4, 4}, gColorWhite, Mode(0));
    ASSERT_EQ(mRenderer->GetCurrentRenderTarget(), target);
    // Destroying the images removes them, including the current target.
    mImages.clear();
    EXPECT_EQ(mRenderer->GetCurrentRenderTarget(), nullptr);
    EXPECT_TRUE(mHost.mImages.count(target) == 0) << "the application's set forgets it too";
}

TEST_F(RendererStateTest, ImageTilesFollowTheDeviceLimits)
{
    const TextureTileLimits deviceLimits = gTextureLimits;
    TextureTileLimits powers = deviceLimits;
    powers.mPowerOfTwo = true;
    powers.mMaxWidth = powers.mMaxHeight = 2048;
    struct Case {
        const char* name;
        TextureTileLimits limits;
        int width, height, rows, columns;
        std::vector<std::pair<int, int>> tileSizes;
    };
    // 101 x 51 rounds to the even 102 x 52. Under power-of-two limits, 129 columns split into 128
    // plus a last column of 1, rounded up to 2. A 128 x 32 sheet of four cels gets one 32 x 32
    // tile per cel.
    const Case cases[] = {
        {"one even tile", deviceLimits, 101, 51, 1, 1, {{102, 52}}},
        {"a narrow last column", powers, 129, 16, 1, 1, {{128, 16}, {2, 16}}},
        {"a tile per cel", powers, 128, 32, 1, 4, {{32, 32}, {32, 32}, {32, 32}, {32, 32}}},
    };
    for (const Case& c : cases) {
        gTextureLimits = c.limits;
        Image* image = MakeImage(c.width, c.height, Solid(c.width * c.height, 0xFF000000));
        image->SetCelLayout(c.rows, c.columns);
        image->BitsChanged();
        ASSERT_TRUE(mRenderer->PrepareImageTexture(image)) << c.name;
        std::vector<std::pair<int, int>> sizes;
        for (const TextureTile& tile : image->GetTextureTiles()->Tiles())
            sizes.emplace_back(tile.mWidth, tile.mHeight);
        EXPECT_EQ(sizes, c.tileSizes) << c.name;
    }
    // The global limits are put back for later tests.
    gTextureLimits = deviceLimits;
}

TEST_F(RendererStateTest, TilesRepeatTheLastColumnAndRow)
{
    std::vector<uint32_t> pixels = Noise(3 * 3, 11);
    Image* image = MakeImage(3, 3, pixels);
    ASSERT_TRUE(mRenderer->PrepareImageTexture(image));
    const TextureTile& tile = image->GetTextureTiles()->Tiles().at(0);
    ASSERT_EQ(tile.mWidth, 4);
    ASSERT_EQ(tile.mHeight, 4);
    std::vector<uint32_t> texels(16);
    const platform::DeviceRect place{tile.mTextureX, tile.mTextureY, tile.mTextureX + 4, tile.mTextureY + 4};
    ASSERT_EQ(mRecording->ReadPixels(tile.mTexture, place, texels.data(), 4), platform::DeviceResult::Ok);
    // The 3 x 3 image fills a 4 x 4 tile: column 3 repeats column 2, row 3 repeats row 2, and the
    // corner repeats pixel 8.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(texels[size_t(y) * 4 + 3], pixels[size_t(y) * 3 + 2]);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(texels[12 + x], pixels[6 + x]);
    EXPECT_EQ(texels[15], pixels[8]);
}

TEST_F(RendererStateTest, SmallPicturesShareAPageInsideARingOfTheirEdge)
{
    Image* first = MakeImage(3, 2, {1, 2, 3, 4, 5, 6});
    Image* second = MakeImage(6, 6, Noise(36, 2));
    // Two texels wider than the largest atlas tile, this image gets its own texture.
    Image* large = MakeImage(TextureAtlas::kLargestTile + 2, 4, Noise((TextureAtlas::kLargestTile + 2) * 4, 3));
    Image* target = MakeTarget(8, 8, true);
    Image* sheet = MakeImage(8, 2, Noise(16, 3), false, kImageSingleFrame | kImageMinSubdivide);
    for (Image* image : {first, second, large, target, sheet})
        ASSERT_TRUE(mRenderer->PrepareImageTexture(image));
    const TextureTile& a = first->GetTextureTiles()->Tiles().at(0);
    const TextureTile& b = second->GetTextureTiles()->Tiles().at(0);
    EXPECT_TRUE(a.mInAtlas && b.mInAtlas);
    EXPECT_EQ(a.mTexture, b.mTexture) << "one page";
    for (Image* own : {large, target, sheet})
        EXPECT_FALSE(own->GetTextureTiles()->Tiles().at(0).mInAtlas) << "too large, drawn into or refilled";

    // The 4 x 2 tile (its last column repeated) inside a ring that repeats its edge.
    std::vector<uint32_t> ringed(6 * 4);
    // Reading one texel past the 4 x 2 tile on every side shows the ring. Each row reads 1 2 3 3
    // with 1 repeated before and 3 after, and the top and bottom rows are repeated above and
    // below.
    const platform::DeviceRect around{a.mTextureX - 1, a.mTextureY - 1, a.mTextureX + 5, a.mTextureY + 3};
    ASSERT_EQ(mRecording->ReadPixels(a.mTexture, around, ringed.data(), 6), platform::DeviceResult::Ok);
    const std::vector<uint32_t> expected = {1, 1, 2, 3, 3, 3,
                                            1, 1, 2, 3, 3, 3,
                                            4, 4, 5, 6, 6, 6,
                                            4, 4, 5, 6, 6, 6};
    EXPECT_EQ(ringed, expected);

    // The place of a picture that goes serves the next one of its size; the
    // page goes with its last picture.
    const int firstX = a.mTextureX;
    const int firstY = a.mTextureY;
    const platform::TextureId page = a.mTexture;
    // Freeing the first picture leaves a 4 x 2 place that the next 3 x 2 picture takes.
    first->FreeTextureTiles();
    Image* again = MakeImage(3, 2, Solid(6, 7));
    ASSERT_TRUE(mRenderer->PrepareImageTexture(again));
    const TextureTile& reused = again->GetTextureTiles()->Tiles().at(0);
    EXPECT_EQ(std::pair(reused.mTextureX, reused.mTextureY), std::pair(firstX, firstY));
    EXPECT_EQ(mRenderer->GetAtlas().PageCount(), 1u);
    again->FreeTextureTiles();
    // With both pictures freed the page holds none, so it is released.
    second->FreeTextureTiles();
    EXPECT_EQ(mRenderer->GetAtlas().PageCount(), 0u);
    EXPECT_TRUE(HasCall(Calls(), "ReleaseTexture " + std::to_string(page)));
}

TEST_F(RendererStateTest, SingleFrameImageRefillsOnlyWhenTheCelChanges)
{
    Image* sheet = MakeImage(8, 2, Noise(16, 3), false, kImageSingleFrame | kImageMinSubdivide);
    sheet->SetCelLayout(1, 4);
    const std::vector<uint32_t> pixels = Noise(16, 3);
    sheet->SetBits(pixels.data(), 8, 2, false);
    const int cels[] = {0, 3, 0, 0};
    std::vector<int> uploads;
    for (int cel : cels) {
        mRecording->ClearLog();
        Buffer().DrawImage(sheet, 0, 0, FloatRect(float(cel * 2), 0, 2, 2), gColorWhite, Mode(0));
        uploads.push_back(CountCalls(Calls(), "UploadTexture"));
    }
    // The first draw uploads cel 0, switching to cel 3 and back to 0 uploads each time, and
    // drawing cel 0 again uploads nothing.
    EXPECT_EQ(uploads, (std::vector<int>{1, 1, 1, 0}));
}

TEST_F(RendererStateTest, SetBitsPremultipliesAndGuardsTheEnd)
{
    const uint32_t source[] = {0x80FF0000, 0x40102030, 0x00FFFFFF, 0xFF123456};
    // Premultiplying scales each colour by alpha / 255: 0xFF * 0x80 / 0xFF = 0x80, 0x10 * 0x40 /
    // 0xFF rounds to 0x04, and alpha 0 clears the pixel.
    const uint32_t expected[] = {0x80800000, 0x4004080C, 0, 0xFF123456};
    Image* image = MakeImage(4, 1, std::vector<uint32_t>(source, source + 4), true);
    const uint32_t* bits = image->GetBits();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bits[i], expected[i]) << i;
    // A guard word follows the last pixel, at index width * height = 4.
    EXPECT_EQ(bits[4], Image::kGuardWord);
    const int changes = image->GetChangeCount();
    image->SetBits(bits, 4, 1, true);
    EXPECT_EQ(image->GetChangeCount(), changes) << "its own buffer is left alone";
}

TEST_F(RendererStateTest, CursorImagesWithoutHotSpotAreDrawnByTheRenderer)
{
    Image* cursor = MakeImage(7, 5, Solid(35, 0xFFFFFFFF));
    bool software = false;
    EXPECT_TRUE(mRenderer->SetCursorImage(cursor, &software));
    EXPECT_TRUE(software);
    mRecording->ClearLog();
    EXPECT_TRUE(mRenderer->SetCursorImage(cursor, &software));
    EXPECT_EQ(CountCalls(Calls(), "Present"), 0) << "the same image again changes nothing";
}

TEST_F(RendererStateTest, TheCursorCompositeIsMadeWhenTheRendererFirstDrawsACursor)
{
    // A render texture the size of the 64 x 48 frame, used as the cursor composite.
    const std::string frameSizedTarget = "CreateTexture 64 48 target";
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_EQ(CountCalls(Calls(), frameSizedTarget), 0) << "no cursor to draw";
    Image* cursor = MakeImage(3, 3, Solid(9, 0xFFFFFFFF));
    ASSERT_TRUE(mRenderer->SetCursorImage(cursor));
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    // The composite is created once, on the first present that has a cursor to draw.
    EXPECT_EQ(CountCalls(Calls(), frameSizedTarget), 1);
}

// Shown 1:1, a frame reaches the back buffer as one device copy of the draw
// buffer, with the cursor drawn on top.
TEST_F(RendererStateTest, OneToOnePresentCopiesTheFrame)
{
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    const std::string drawBuffer = std::to_string(*Buffer().GetSurface());
    // The whole draw buffer is copied to the back buffer at 0, 0 with point filtering, and no draw
    // call is made.
    EXPECT_TRUE(HasCall(Calls(), "StretchRect " + drawBuffer + " 0 0 64 48 -> 0 0 0 64 48 point"));
    EXPECT_EQ(CountCalls(Calls(), "Draw"), 0);

    Image* cursor = MakeImage(3, 3, Solid(9, 0xFFFFFFFF));
    ASSERT_TRUE(mRenderer->SetCursorImage(cursor));
    mRecording->ClearLog();
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_EQ(CountCalls(Calls(), "StretchRect"), 2) << "into the cursor composite, then onto the back buffer";
    EXPECT_EQ(CountCalls(Calls(), "Draw"), 1) << "the cursor";
}

TEST_F(RendererStateTest, APresentFollowsABackBufferResizedAfterTheStart)
{
    // Once the back buffer grows to 128 x 96 the frame is no longer shown 1:1, so no copy is made
    // and the mouse remap follows the new size.
    mRecording->ResizeBackBuffer(128, 96);
    mRecording->ClearLog();
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_EQ(CountCalls(Calls(), "StretchRect"), 0) << "no longer 1:1";
    EXPECT_EQ(mHost.mRemapPresentation.mWidth, 128);
    EXPECT_EQ(mHost.mRemapPresentation.mHeight, 96);
}
