// Frames drawn straight into the window's back buffer, where the window
// shows the draw buffer 1:1 and the host can draw its frame on demand.
#include "RendererFixture.h"

#include <algorithm>

namespace {

// rfind at 0 is a starts-with test, so a prefix also counts every call whose text begins with it.
int CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

// Every kind of edge and blend a frame has: pictures at whole and fractional
// places, turned and scaled ones, a clip, lines, polygons, triangles of both
// windings with back faces culled, and each draw mode over opaque and
// transparent parts of the frame.
void DrawScene(Image& frame, Image* sprite, Image* noise)
{
    frame.Clear();
    frame.FillRect({0, 0, 40, 48}, Color::FromColorValue(0xFF204060), DrawState{});
    DrawState normal;
    // Sprites go down at whole, half and quarter offsets; for example x = 0.5 and y = 1.25 give
    // (3.25, 7.5).
    for (float y : {0.0f, 0.5f, 1.25f, 2.75f, 3.5f})
        for (float x : {0.0f, 0.5f, 1.5f, 7.25f})
            frame.DrawImage(sprite, x * 4 + y, y * 6, FloatRect(0, 0, 7, 5), gColorWhite, normal);
    // 0.7 radians about the pivot (8, 8), which is the centre of the 16x16 noise.
    frame.DrawImageRotated(noise, 20.5f, 10.5f, FloatRect(0, 0, 16, 16), nullptr, gColorWhite, normal, 0.7, 8, 8);
    // 1.5707963 radians is a quarter turn.
    frame.DrawImageRotated(noise, 30, 20, FloatRect(0, 0, 16, 16), nullptr, gColorWhite, normal, 1.5707963, 8, 8);
    frame.DrawImageStretched(noise, IntRect{3, 25, 21, 13}, FloatRect(0, 0, 16, 16), nullptr, gColorWhite, normal);
    frame.DrawImageClipped(noise, 2.5f, 3.5f, FloatRect(0, 0, 16, 16), FloatRect(5, 6, 30, 17), gColorWhite, normal);
    frame.DrawLine(1, 1, 60, 40, Color::FromColorValue(0xFFFF0000), normal);
    frame.DrawLine(60, 2, 3, 45, Color::FromColorValue(0xFF00FF00), normal);
    frame.DrawLine(10, 40, 50, 40, Color::FromColorValue(0xFF0000FF), normal);
    frame.DrawLineAA(2.5f, 30.3f, 61.2f, 7.7f, Color::FromColorValue(0xFFFFFF00), normal);
    const int quad[] = {40, 30, 63, 35, 50, 47, 41, 44};
    // An alpha of 0x80 makes the quad blend half over what lies under it.
    frame.FillPolygon(quad, 4, Color::FromColorValue(0x80FF00FF), nullptr, normal, 0, 0);
    DrawState culled;
    culled.mCull = true;
    // The two triangles wind in opposite directions under the cull state, so a drawing path that
    // culls the wrong winding would change the frame.
    const int clockwise[] = {10, 10, 30, 12, 12, 30};
    const int counterClockwise[] = {44, 2, 46, 20, 62, 4};
    frame.FillPolygon(clockwise, 3, Color::FromColorValue(0xC000FFFF), nullptr, culled, 0, 0);
    frame.FillPolygon(counterClockwise, 3, Color::FromColorValue(0xC0FF8000), nullptr, culled, 0, 0);
    const Color tint = Color::FromRgbaPremultiplied(0x40, 0x60, 0x20, 0xA0, true);
    for (int mode : {kDrawModeNormal, kDrawModeAdditive, kDrawModeMultiply, kDrawModeSubtractive,
                     kDrawModeStraightAlpha, kDrawModeOpaque}) {
        DrawState state;
        state.mDrawMode = mode;
        // Each mode is moved by mode * 3 across and by mode * 0.5 down, so neighbouring modes
        // overlap and land at fractional rows.
        frame.DrawImage(noise, 30.5f + mode * 3, 32 - mode * 0.5f, FloatRect(0, 0, 9, 9), tint, state);
    }
}

int DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, uint32_t mask)
{
    // Buffers of different sizes count as differing in every pixel of the larger one.
    if (a.size() != b.size())
        return int(std::max(a.size(), b.size()));
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += (a[i] & mask) != (b[i] & mask);
    return differing;
}

} // namespace

// The same scene drawn into the draw buffer's texture and then copied, and
// drawn straight into the back buffer: the same pixels, captured and shown.
TEST_F(RendererTest, AFrameDrawnIntoTheBackBufferIsTheOneDrawnIntoATexture)
{
    Image* sprite = nullptr;
    Image* noise = nullptr;
    // sprite and noise are captured by reference, so the lambda always draws the images of the
    // current pass.
    const auto drawFrame = [&] { DrawScene(*mRenderer->GetDrawBuffer(), sprite, noise); };
    std::vector<uint32_t> captured[2];
    std::vector<uint32_t> shown[2];
    for (const bool intoBackBuffer : {false, true}) {
        // Only the back-buffer pass gives the host a frame to draw on demand.
        mHost.mDrawFrame = intoBackBuffer ? std::function<void()>(drawFrame) : nullptr;
        StartRenderer();
        ASSERT_EQ(mRenderer->DrawsIntoBackBuffer(), intoBackBuffer);
        // The images are made after each start; 35 and 256 match the 7x5 and 16x16 pixel counts.
        sprite = MakeImage(7, 5, Noise(35, 3), true);
        noise = MakeImage(16, 16, Noise(256, 5), true);
        drawFrame();
        // The back buffer is read before the present, because after it the back buffer is empty.
        // The texture pass reads after the present, once the copy has landed.
        if (intoBackBuffer)
            shown[1] = ReadBackBuffer();
        ASSERT_TRUE(mRenderer->PresentWithCursor());
        if (!intoBackBuffer)
            shown[0] = ReadBackBuffer();
        // After the present the back buffer holds nothing: the host draws the frame again.
        captured[intoBackBuffer] = ReadDrawBuffer();
        // The read after the present makes the host draw again only when the frame lives in the
        // back buffer.
        EXPECT_EQ(mHost.mRedraws, intoBackBuffer ? 1 : 0);
        // A manual TearDown, so the next pass starts a new renderer.
        TearDown();
    }
    // Captured pixels must match in every bit; shown pixels are compared without the top byte.
    EXPECT_EQ(DifferingPixels(captured[0], captured[1], 0xFFFFFFFF), 0);
    EXPECT_EQ(DifferingPixels(shown[0], shown[1], 0xFFFFFF), 0);
    EXPECT_EQ(DifferingPixels(captured[0], shown[0], 0xFFFFFF), 0);
}

// The renderer's side of it, on a device that records its calls.
class BackBufferFrameTest : public RendererTest {
protected:
    void Start(RendererSetup setup = {})
    {
        // Gives the renderer a host that can redraw the frame whenever it asks.
        mHost.mDrawFrame = [this] { DrawFrame(); };
        setup.recording = true;
        StartRenderer(setup);
    }

    void DrawFrame()
    {
        Image& frame = *mRenderer->GetDrawBuffer();
        frame.Clear();
        frame.FillRect({4, 4, 8, 8}, gColorWhite, DrawState{});
    }

    int Count(const std::string& prefix) const { return CountCalls(mRecording->Calls(), prefix); }
};

TEST_F(BackBufferFrameTest, AStartShowsTheEmptyFrameWithoutAskingTheHost)
{
    Start();
    ASSERT_TRUE(mRenderer->DrawsIntoBackBuffer());
    EXPECT_EQ(mRenderer->GetDrawBuffer()->GetSurface(), platform::kBackBuffer);
    // A start clears once to color 0 and presents that empty frame.
    EXPECT_EQ(Count("ColorFill 0 all 00000000"), 1);
    EXPECT_EQ(Count("Present"), 1);
    EXPECT_EQ(mHost.mRedraws, 0) << "the host has not taken the new draw buffer in yet";
    EXPECT_EQ(Count("CreateTexture 64 48"), 0) << "a frame drawn into the back buffer needs no texture of its own";
}

TEST_F(BackBufferFrameTest, AFramePresentsWithoutACopyAndAPresentWithoutOneHasTheHostDrawIt)
{
    Start();
    // 9 is the 3x3 pixel count.
    Image* cursor = MakeImage(3, 3, Solid(9, 0xFFFFFFFF));
    ASSERT_TRUE(mRenderer->SetCursorImage(cursor));
    // The log and counter are reset, so only this frame's calls are counted.
    mRecording->ClearLog();
    mHost.mRedraws = 0;
    DrawFrame();
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    // The frame is already in the back buffer, so nothing is copied into it.
    EXPECT_EQ(Count("StretchRect"), 0);
    EXPECT_EQ(Count("Draw"), 2) << "the frame's square and the cursor";
    EXPECT_EQ(Count("Present"), 1);
    EXPECT_EQ(mHost.mRedraws, 0);

    // The cursor moved: the present before the next frame draws one.
    mRenderer->SetMousePosition(20, 20);
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_EQ(mHost.mRedraws, 1);
    EXPECT_EQ(Count("Present"), 2);
    // One clear comes from DrawFrame above and one from the host's redraw for the second present.
    EXPECT_EQ(Count("ColorFill 0 all"), 2) << "each present shows a frame drawn whole";
}

TEST_F(BackBufferFrameTest, ACaptureTakesTheFrameInTheBackBufferOrHasTheHostDrawIt)
{
    Start();
    DrawFrame();
    // Before a present the frame is still in the back buffer, so the capture copies it out without
    // a redraw.
    EXPECT_NE(mRenderer->CaptureDrawBuffer(), nullptr);
    EXPECT_EQ(mHost.mRedraws, 0);
    EXPECT_EQ(Count("StretchRect 0 0 0 64 48 ->"), 1) << "copied out of the back buffer";
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    // After the present the back buffer is empty, so the capture has the host draw the frame
    // again.
    EXPECT_NE(mRenderer->CaptureDrawBuffer(), nullptr);
    EXPECT_EQ(mHost.mRedraws, 1);
    // That frame is the next one shown.
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_EQ(mHost.mRedraws, 1);
}

TEST_F(BackBufferFrameTest, WithoutTheHostsFrameNothingIsShownOrCaptured)
{
    Start();
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    // With redraws refused, a present has no frame; it skips Present and still returns true.
    mHost.mRefuseRedraw = true;
    mRecording->ClearLog();
    EXPECT_TRUE(mRenderer->PresentWithCursor()) << "nothing failed";
    EXPECT_EQ(Count("Present"), 0);
    EXPECT_EQ(mRenderer->CaptureDrawBuffer(), nullptr);
}

TEST_F(BackBufferFrameTest, AFrameShownAtAnotherSizeOrPlaceIsDrawnIntoItsOwnTexture)
{
    // Neither setup shows the draw buffer 1:1 in the window, so each setup draws into its own
    // target texture of the app's size.
    const RendererSetup setups[] = {{64, 48, 128, 96, true, false, true}, {64, 36, 64, 48, false, false, true}};
    for (const RendererSetup& setup : setups) {
        Start(setup);
        EXPECT_FALSE(mRenderer->DrawsIntoBackBuffer()) << setup.clientWidth << "x" << setup.clientHeight;
        EXPECT_NE(mRenderer->GetDrawBuffer()->GetSurface(), platform::kBackBuffer);
        const std::string drawBuffer =
            "CreateTexture " + std::to_string(setup.appWidth) + " " + std::to_string(setup.appHeight) + " target";
        EXPECT_EQ(Count(drawBuffer), 1);
        // Torn down each time, so the second setup starts with a fresh renderer and log.
        TearDown();
    }
}

TEST_F(BackBufferFrameTest, AResizedBackBufferTakesTheFrameOffItAndBack)
{
    Start();
    // A back buffer that no longer matches the frame size moves drawing into a texture, which
    // starts empty and so needs a redraw.
    mRecording->ResizeBackBuffer(128, 96);
    mRecording->ClearLog();
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_FALSE(mRenderer->DrawsIntoBackBuffer());
    EXPECT_EQ(mHost.mRedraws, 1) << "the new draw buffer starts empty";
    EXPECT_EQ(Count("Present"), 1);

    // Back at the frame size, drawing returns to the back buffer; the host redraws, and nothing is
    // copied.
    mRecording->ResizeBackBuffer(64, 48);
    mRecording->ClearLog();
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_TRUE(mRenderer->DrawsIntoBackBuffer());
    EXPECT_EQ(mHost.mRedraws, 2);
    EXPECT_EQ(Count("StretchRect"), 0);
    EXPECT_EQ(Count("Present"), 1);
}
