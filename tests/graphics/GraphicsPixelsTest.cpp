// The drawing context on the headless renderer, checked by the pixels that
// land in a render target.
#include "graphics/Graphics.h"
#include "graphics/ShaderEffectBase.h"
#include "tests/graphics/RendererFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The size of every target; Filled and At depend on it.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint32_t kBlue = 0xFF0000FF;

class GraphicsPixelsTest : public RendererTest {
protected:
    // Each test gets a started renderer before it runs.
    void SetUp() override { StartRenderer(); }

    Image* Target() { return MakeTarget(kWidth, kHeight, true); }

    // A solid image from a straight-alpha colour, premultiplied as loaded images are.
    Image* SolidImage(int width, int height, uint32_t color) { return MakeImage(width, height, Solid(width * height, color), true); }

    // Builds the expected picture, background everywhere and color over rect. The rect must lie
    // inside kWidth by kHeight, since nothing here clips it.
    static std::vector<uint32_t> Filled(uint32_t background, const IntRect& rect, uint32_t color)
    {
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, background);
        for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y)
            for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x)
                pixels[size_t(y) * kWidth + x] = color;
        return pixels;
    }

    static void FillWith(Graphics& g, uint32_t color)
    {
        g.SetColor(Color::FromColorValue(color));
        g.FillRect(0, 0, kWidth, kHeight);
    }

    // Row-major, with kWidth pixels per row.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * kWidth + x]; }
};

TEST_F(GraphicsPixelsTest, FillsAreTranslatedClippedAndColoured)
{
    Image* target = Target();
    {
        Graphics g(target);
        g.Translate(4, 3);
        // The clip is given in translated coordinates, so it lands at x 4 to 13 and y 3 to 12, and
        // the oversized fill covers exactly that area.
        g.ClipRect(0, 0, 10, 10);
        g.SetColor(Color::FromRgb(255, 0, 0));
        g.FillRect(-5, -5, 100, 100);
    }
    EXPECT_EQ(PixelsOf(*target), Filled(0, IntRect{4, 3, 10, 10}, 0xFFFF0000));
}

TEST_F(GraphicsPixelsTest, ImagesAreTranslatedAndClipped)
{
    Image* target = Target();
    Image* green = SolidImage(20, 20, 0xFF00FF00);
    {
        Graphics g(target);
        // Set before Translate, this clip stays at x 10 to 39 and y 10 to 14.
        g.SetClipRect(10, 10, 30, 5);
        g.Translate(-2, 8);
        g.DrawImage(green, 5, 0);
    }
    // Lands at (3, 8); the clip leaves x 10..22, y 10..14.
    EXPECT_EQ(PixelsOf(*target), Filled(0, IntRect{10, 10, 13, 5}, 0xFF00FF00));
}

TEST_F(GraphicsPixelsTest, OutlinesCoverExactlyTheEdgePixels)
{
    // A box, a single pixel, and a one-pixel-wide column whose outline is all of it.
    for (const IntRect rect : {IntRect{2, 3, 6, 4}, IntRect{10, 10, 1, 1}, IntRect{20, 5, 1, 7}}) {
        Image* target = Target();
        {
            Graphics g(target);
            g.SetColor(gColorWhite);
            g.DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
        }
        std::vector<uint32_t> expected = Filled(0, rect, 0xFFFFFFFF);
        // Empties the inside; for a width or height of 1 or 2 these loops do nothing.
        for (int y = rect.mY + 1; y < rect.mY + rect.mHeight - 1; ++y)
            for (int x = rect.mX + 1; x < rect.mX + rect.mWidth - 1; ++x)
                expected[size_t(y) * kWidth + x] = 0;
        EXPECT_EQ(PixelsOf(*target), expected) << rect.mX << "," << rect.mY << " " << rect.mWidth << "x" << rect.mHeight;
    }
}

TEST_F(GraphicsPixelsTest, LinesAreDrawnToTheClipEdgeInclusive)
{
    Image* target = Target();
    {
        Graphics g(target);
        g.SetColor(gColorWhite);
        g.ClipRect(10, 0, 20, 48);
        // The clip covers x 10 to 29, so the line keeps 20 pixels, the last one on the clip's
        // right edge.
        g.DrawLine(-5, 5, 100, 5);
    }
    EXPECT_EQ(PixelsOf(*target), Filled(0, IntRect{10, 5, 20, 1}, 0xFFFFFFFF));
}

TEST_F(GraphicsPixelsTest, DrawModesReachTheDevice)
{
    struct Case {
        const char* what;
        int mode;
        uint32_t expected;
    };
    // A half-transparent red image over opaque blue.
    const Case cases[] = {
        {"normal", kDrawModeNormal, 0xFF80007F},
        {"additive", kDrawModeAdditive, 0xFF8000FF},
        {"opaque", kDrawModeOpaque, 0x80800000},
    };
    // Premultiplied, this red is (128, 0, 0) at alpha 128. Normal mode keeps 255*127/255 = 127 of
    // the blue, giving 0xFF80007F. Additive mode adds the full blue, giving 0xFF8000FF. Opaque
    // mode replaces the pixel, alpha included, giving 0x80800000.
    Image* red = SolidImage(8, 8, 0x80FF0000);
    for (const Case& c : cases) {
        Image* target = Target();
        {
            Graphics g(target);
            FillWith(g, kBlue);
            g.SetDrawMode(c.mode);
            g.DrawImage(red, 0, 0);
        }
        // NearColor allows for rounding in the blend.
        EXPECT_TRUE(NearColor(At(PixelsOf(*target), 3, 3), c.expected)) << c.what;
    }
}

// Sprites of two images at random places, many of them partly outside the
// clip, some turned. A batch sends one image's draws after the other's, so
// the scene draws them in that order too: then the pixels must not differ.
void DrawScene(Graphics& g, Image* a, Image* b, bool batched)
{
    // A fixed seed gives both calls the same positions.
    std::mt19937 random(7);
    // The ranges start at -10, so many images hang over the clip's edges.
    std::uniform_int_distribution<int> x(-10, kWidth);
    std::uniform_int_distribution<int> y(-10, kHeight);
    // The clip covers x 5 to 54 and y 4 to 39, which leaves pixel (2, 2) outside.
    g.SetClipRect(5, 4, 50, 36);
    g.SetBatching(batched, 0);
    Matrix4 turned;
    turned.RotateZ(0.5f);
    // Drawing in pointer order matches the order in which batches of one mode go out, so the
    // direct and batched scenes overlap alike.
    const bool aFirst = std::less<Image*>{}(a, b);
    for (Image* image : {aFirst ? a : b, aFirst ? b : a}) {
        for (int i = 0; i < 30; ++i)
            g.DrawImage(image, x(random), y(random));
        for (int i = 0; i < 5; ++i)
            g.DrawImageMatrix(image, turned, FloatRect(0, 0, 7, 7), float(x(random)), float(y(random)));
    }
    // Switching batching off sends whatever draws are still held.
    g.SetBatching(false, 0);
}

TEST_F(GraphicsPixelsTest, BatchedDrawsGiveTheSamePixelsAsDirectOnes)
{
    Image* a = MakeImage(9, 7, Noise(9 * 7, 1), true);
    Image* b = MakeImage(13, 11, Noise(13 * 11, 2), true);
    Image* direct = Target();
    Image* batched = Target();
    {
        Graphics g(direct);
        DrawScene(g, a, b, false);
    }
    {
        Graphics g(batched);
        DrawScene(g, a, b, true);
    }
    const std::vector<uint32_t> directPixels = PixelsOf(*direct);
    // Guards against the two targets being equal only because both are empty.
    EXPECT_NE(directPixels, std::vector<uint32_t>(directPixels.size(), 0u)) << "the scene draws something";
    EXPECT_EQ(At(directPixels, 2, 2), 0u) << "nothing outside the clip";
    EXPECT_EQ(PixelsOf(*batched), directPixels);
}

TEST_F(GraphicsPixelsTest, LayerDrawsAddUpAndAreCompositedOverWhatWasThere)
{
    Image* target = Target();
    Image* red = SolidImage(20, 20, 0x80FF0000);
    Image* green = SolidImage(20, 20, 0x4000FF00);
    {
        Graphics g(target);
        FillWith(g, kBlue);
        // Premultiplied, the red is (128, 0, 0, 128) and the green is (0, 64, 0, 64).
        g.SetLayerMode(true);
        g.DrawImage(red, 0, 0);
        g.DrawImage(green, 10, 0);
        g.SetLayerMode(false);
    }
    const std::vector<uint32_t> pixels = PixelsOf(*target);
    // Red alone: 128 red, and the blue keeps 255*(255-128)/255 = 127.
    EXPECT_TRUE(NearColor(At(pixels, 5, 5), 0xFF80007F)) << "red alone over blue";
    // Red and green add up to (r 128, g 64, alpha 192) in the layer, which
    // then covers the blue as one picture.
    EXPECT_TRUE(NearColor(At(pixels, 15, 5), 0xFF80403F)) << "both";
    // Green alone: alpha 64 leaves 191 of the blue.
    EXPECT_TRUE(NearColor(At(pixels, 25, 5), 0xFF0040BF)) << "green alone over blue";
    // (40, 40) lies outside both images: the red covers x 0 to 19 and the green x 10 to 29.
    EXPECT_EQ(At(pixels, 40, 40), kBlue) << "the rest of the layer is transparent";
}

TEST_F(GraphicsPixelsTest, LayerImagesAreReusedClean)
{
    Image* red = SolidImage(10, 10, 0xFFFF0000);
    // Pass 1 draws nothing in layer mode, so a red pixel there would mean the pass 0 layer image
    // came back uncleared.
    for (int pass = 0; pass < 2; ++pass) {
        Image* target = Target();
        {
            Graphics g(target);
            g.SetLayerMode(true);
            if (pass == 0)
                g.DrawImage(red, 0, 0);
        }
        EXPECT_EQ(At(PixelsOf(*target), 5, 5), pass == 0 ? 0xFFFF0000 : 0u) << "pass " << pass;
    }
}

TEST_F(GraphicsPixelsTest, DrawsBatchedBeforeALayerStayUnderIt)
{
    Image* target = Target();
    Image* red = SolidImage(10, 10, 0xFFFF0000);
    Image* green = SolidImage(10, 10, 0xFF00FF00);
    {
        Graphics g(target);
        // The red draw is still held in a batch when layer mode starts; it must reach the target
        // before the layer, so that the layer covers it.
        g.SetBatching(true, 0);
        g.DrawImage(red, 0, 0);
        g.SetLayerMode(true);
        g.DrawImage(green, 0, 0);
        g.SetLayerMode(false);
    }
    EXPECT_EQ(At(PixelsOf(*target), 5, 5), 0xFF00FF00u) << "the layer covers the red, it does not add to it";
}

// Stands in for the overlay effect: the device's own program, which
// multiplies the image by the second texture (here the background copy).
class CountingEffect : public ShaderEffectBase {
public:
    // Counts each use, then leaves the drawing to program 0.
    void Apply(platform::RenderDevice& device) override
    {
        ++mApplied;
        device.SetShaderProgram(0);
    }
    void SetProjectionMatrix(const platform::DeviceMatrix&) override {}
    void ReleaseDeviceObjects() override {}

    int mApplied = 0;
};

TEST_F(GraphicsPixelsTest, ShaderDrawsGoThroughTheOverlayEffectWithTheBackground)
{
    Image* red = SolidImage(8, 8, 0xFFFF0000);
    CountingEffect effect;
    for (const bool withMatrix : {false, true}) {
        Image* target = Target();
        Graphics g(target);
        FillWith(g, 0xFFFFFF00);   // yellow: red times it stays red
        g.Translate(10, 10);
        // With no effect set, the shader draw leaves the target untouched.
        gOverlayShaderEffect = nullptr;
        // Translated by (10, 10), the image covers x and y 10 to 17.
        g.DrawImageWithShader(red, 0, 0, FloatRect(0, 0, 8, 8));
        EXPECT_EQ(At(PixelsOf(*target), 12, 12), 0xFFFFFF00u) << "nothing without the effect";

        gOverlayShaderEffect = &effect;
        // Even an identity matrix switches the draw to the matrix form.
        if (withMatrix)
            g.MultiplyMatrix(Matrix4());
        g.DrawImageWithShader(red, 0, 0, FloatRect(0, 0, 8, 8));
        gOverlayShaderEffect = nullptr;
        const std::vector<uint32_t> pixels = PixelsOf(*target);
        const char* what = withMatrix ? "through the matrix" : "plain";
        // Red times yellow (255, 255, 0) is red.
        EXPECT_EQ(At(pixels, 12, 12), 0xFFFF0000u) << what;
        // The matrix form hands the effect the whole clip area, where this
        // stand-in multiplies the background by transparent pixels; the plain
        // form hands it only the image's own area.
        const uint32_t beside = withMatrix ? 0u : 0xFFFFFF00u;
        // x 9 and x 18 lie just outside the image's 10 to 17.
        EXPECT_EQ(At(pixels, 9, 12), beside) << what;
        EXPECT_EQ(At(pixels, 18, 12), beside) << what;
    }
    // Summed over both passes.
    EXPECT_GT(effect.mApplied, 0);
}

} // namespace
