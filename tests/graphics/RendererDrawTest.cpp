/*
 * Draws through a renderer on the off-screen driver and reads the pixels back to check what
 * reached the draw buffer and the back buffer. It covers the blend factors of each draw mode,
 * exact coverage of fills and clips, culling on every draw path, tiling and atlas pages, and draw
 * shortcuts. It also covers full-screen letterboxing, the software cursor, and single-frame and
 * loaded images. Each test starts its renderer through the RendererTest fixture, which by default
 * gives a 64 x 48 buffer, and the small helpers here index and count that buffer's pixels.
 */
#include "RendererFixture.h"

#include "graphics/ImageFlags.h"
#include "graphics/TextureLimits.h"
#include "graphics/TextureTileGrid.h"

#include <functional>

namespace {

// Its premultiplied channels are alpha 0x80, red 0x40, green 0x20 and blue 0x10, as the trailing
// comment packs them.
const Color kSource = Color::FromRgbaPremultiplied(0x40, 0x20, 0x10, 0x80, true);   // 0x80402010
const Color kDestination = Color::FromColorValue(0xFF808080);

// Pixels are stored row by row, so (x, y) sits at y * width + x; for example (11, 11) of the
// 64-wide buffer is index 715.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y)
{
    return pixels[size_t(y) * width + x];
}

// The white pixels of the 16 x 16 square at (8, 8) of the 64-wide buffer.
int WhiteInSquare(const std::vector<uint32_t>& pixels)
{
    int covered = 0;
    // A fully covered square counts 16 * 16 = 256 pixels.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            covered += At(pixels, 64, x, y) == 0xFFFFFFFFu;
    return covered;
}

} // namespace

struct BlendCase {
    const char* name;
    std::vector<int> modes;   // each draws once; the last one onto the tested pixel
    uint32_t expected;
};

TEST_F(RendererTest, DrawModesBlendWithTheirFactors)
{
    // Normal blends the premultiplied source over the destination: red 0x40 + 0x80 * (1 - 0x80 /
    // 0xFF) gives about 0x80, and alpha 0x80 + 0xFF * 0x7F / 0xFF gives 0xFF. Additive gives 0x40
    // + 0x80 = 0xC0, subtractive gives the destination less the source (0x80 - 0x40 = 0x40, alpha
    // 0xFF - 0x80 = 0x7F), and opaque gives the source itself. The overlay rows expect what the
    // mode drawn just before gave, and after subtractive they expect the additive result.
    const BlendCase cases[] = {
        {"normal", {0}, 0xFF806050},
        {"additive", {1}, 0xFFC0A090},
        {"multiply", {2}, 0x80201008},
        {"subtractive", {4}, 0x7F406070},
        {"straight alpha", {5}, 0xFF605048},
        {"opaque", {6}, 0x80402010},
        {"overlay after additive", {1, 3}, 0xFFC0A090},
        {"overlay after subtractive adds", {4, 3}, 0xFFC0A090},
        {"overlay after multiply", {2, 3}, 0x80201008},
    };
    StartRenderer();
    Image& buffer = *mRenderer->GetDrawBuffer();
    for (const BlendCase& c : cases) {
        // The opaque fill resets every pixel to the grey destination, so no case sees the one
        // before it.
        buffer.FillRect({0, 0, 64, 48}, kDestination, Mode(kDrawModeOpaque));
        for (size_t i = 0; i < c.modes.size(); ++i) {
            const bool last = i + 1 == c.modes.size();
            // Every draw but the last goes to x 0..3, off the tested pixel (11, 11), so only the
            // last mode's blend reaches it.
            buffer.FillRect({last ? 10 : 0, 10, 4, 4}, kSource, Mode(c.modes[i]));
        }
        // NearColor allows one step per channel for rounding in the blend.
        EXPECT_TRUE(NearColor(At(ReadDrawBuffer(), 64, 11, 11), c.expected)) << c.name;
    }
}

TEST_F(RendererTest, FillRectCoversExactlyItsPixels)
{
    const IntRect rects[] = {{0, 0, 1, 1}, {3, 5, 7, 1}, {7, 2, 57, 9}, {0, 0, 64, 48}, {63, 47, 1, 1}};
    StartRenderer();
    Image& buffer = *mRenderer->GetDrawBuffer();
    for (const IntRect& rect : rects) {
        // Each rectangle starts from a cleared buffer, so every pixel outside it must read 0.
        buffer.ClearRect({0, 0, 64, 48});
        buffer.FillRect(rect, Color::FromColorValue(0xFFFF0000), Mode(kDrawModeOpaque));
        const std::vector<uint32_t> pixels = ReadDrawBuffer();
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY &&
                                    y < rect.mY + rect.mHeight;
                wrong += At(pixels, 64, x, y) != (inside ? 0xFFFF0000u : 0u);
            }
        EXPECT_EQ(wrong, 0) << rect.mX << "," << rect.mY << " " << rect.mWidth << "x" << rect.mHeight;
    }
}

TEST_F(RendererTest, ClipLimitsDrawingToTheTruncatedScissorRectangle)
{
    StartRenderer();
    Image& buffer = *mRenderer->GetDrawBuffer();
    Image* solid = MakeImage(8, 8, Solid(64, 0xFF00FF00));
    // Left 10.7 and top 20.2 truncate to 10 and 20. The right edge 10.7 + 20.6 = 31.3 and the
    // bottom edge 20.2 + 10.5 = 30.7 truncate to 31 and 30 as exclusive ends.
    const FloatRect clip(10.7f, 20.2f, 20.6f, 10.5f);   // pixels 10..30 x 20..29
    buffer.DrawImageStretched(solid, {0, 0, 64, 48}, WholeOf(*solid), &clip, gColorWhite, Mode(kDrawModeOpaque));
    // A later draw without a clip reaches everywhere again.
    buffer.FillRect({0, 0, 1, 1}, Color::FromColorValue(0xFF0000FF), Mode(kDrawModeOpaque));
    const std::vector<uint32_t> pixels = ReadDrawBuffer();
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 1; x < 64; ++x) {
            const bool inside = x >= 10 && x < 31 && y >= 20 && y < 30;
            wrong += At(pixels, 64, x, y) != (inside ? 0xFF00FF00u : 0u);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(At(pixels, 64, 0, 0), 0xFF0000FFu);
}

TEST_F(RendererTest, CullingKeepsWholeQuadsOnEveryPath)
{
    StartRenderer();
    Image& buffer = *mRenderer->GetDrawBuffer();
    Image* solid = MakeImage(16, 16, Solid(256, 0xFFFFFFFF));
    Image* mask = MakeImage(16, 16, Solid(256, 0xFFFFFFFF));
    DrawState culled = Mode(kDrawModeOpaque);
    // With back-face culling on, a quad drawn with the other winding would vanish, so each path
    // must still cover all 256 pixels of the square.
    culled.mCull = true;
    const FloatRect source(0, 0, 16, 16);
    const Color white = gColorWhite;
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"fill", [&] { buffer.FillRect({8, 8, 16, 16}, white, culled); }},
        {"plain", [&] { buffer.DrawImage(solid, 8, 8, source, white, culled); }},
        {"stretched", [&] { buffer.DrawImageStretched(solid, {8, 8, 16, 16}, source, nullptr, white, culled); }},
        {"batch", [&] { buffer.DrawImageBatch(solid, {ImageRecord{true, 8, 8, source, white, {}}}, culled); }},
        {"masked batch",
         [&] { buffer.DrawImageBatchWithSecondTile(solid, mask, {MaskedRecord{8, 8, source, source, white}}, culled); }},
        {"second texture",
         [&] { buffer.DrawImageWithSecondTexture(solid, 8, 8, source, mask, source, white, culled); }},
        {"mesh", [&] { buffer.DrawImageMesh(solid, Matrix4(), source, 3, 2, nullptr, white, culled, 16, 16); }},
    };
    // Each path starts from a cleared buffer, so a miss on one path cannot be hidden by the path
    // drawn before it.
    for (const auto& [name, draw] : paths) {
        buffer.ClearRect({0, 0, 64, 48});
        draw();
        EXPECT_EQ(WhiteInSquare(ReadDrawBuffer()), 256) << name;
    }
}

TEST_F(RendererTest, AMeshPastTheVertexBoundDrawsNothingWhileAFineOneDraws)
{
    StartRenderer();
    Image& buffer = *mRenderer->GetDrawBuffer();
    Image* solid = MakeImage(16, 16, Solid(256, 0xFFFFFFFF));
    const FloatRect source(0, 0, 16, 16);
    struct Mesh {
        int mColumns;
        int mRows;
        int mCovered;
    };
    // Four columns of two million rows would ask for eight million vertices.
    for (const Mesh mesh : {Mesh{4, 256, 256}, Mesh{4, 2000000, 0}}) {
        buffer.ClearRect({0, 0, 64, 48});
        buffer.DrawImageMesh(solid, Matrix4(), source, mesh.mColumns, mesh.mRows, nullptr, gColorWhite,
                             Mode(kDrawModeOpaque), 16, 16);
        EXPECT_EQ(WhiteInSquare(ReadDrawBuffer()), mesh.mCovered) << mesh.mRows << " rows";
    }
}

TEST_F(RendererTest, OneToOneDrawOfNoiseIsBitExact)
{
    // A 200 x 150 buffer holds the 150 x 100 image drawn at (31, 17) with room to spare.
    StartRenderer({200, 150, 200, 150});
    const TextureTileLimits deviceLimits = gTextureLimits;
    TextureTileLimits smallTiles = deviceLimits;
    // With 64 x 64 tiles the 150 x 100 image needs ceil(150 / 64) = 3 columns by ceil(100 / 64) =
    // 2 rows, the 6 tiles the table expects.
    smallTiles.mMaxWidth = smallTiles.mMaxHeight = 64;
    struct Layout {
        const char* name;
        TextureTileLimits limits;
        size_t tiles;
    };
    const Layout layouts[] = {{"one tile", deviceLimits, 1}, {"64 x 64 tiles", smallTiles, 6}};
    // Transparent runs that cross rows and tiles, as a sprite sheet has.
    std::vector<uint32_t> noise = Noise(150 * 100, 7);
    // Every 97th pixel starts a run of up to 60 zeros, cut short at the end of the pixels.
    for (size_t i = 0; i < noise.size(); i += 97)
        std::fill_n(noise.begin() + i, std::min<size_t>(60, noise.size() - i), 0u);
    for (const auto& [name, limits, expectedTiles] : layouts) {
      for (const bool loaded : {false, true}) {
        // The limits are global, so they are set before each image is made and drawn, and the
        // device limits are put back after the loop.
        gTextureLimits = limits;
        Image* image = MakeImage(150, 100, noise);
        // A loaded image waits for its first draw with its pixels packed.
        if (loaded)
            image->DropBitsKeepTexture();
        EXPECT_EQ(image->HasPackedBits(), loaded) << name;
        mRenderer->GetDrawBuffer()->DrawImage(image, 31, 17, WholeOf(*image), gColorWhite, Mode(kDrawModeOpaque));
        EXPECT_EQ(image->GetTextureTiles()->Tiles().size(), expectedTiles) << name;
        // After the first draw of a loaded image its pixels live only in the textures, packed or
        // not.
        EXPECT_FALSE(loaded && (image->HasBits() || image->HasPackedBits())) << name << ": the textures hold it";
        // The present copies the frame to the back buffer, which is then read back so the shown
        // frame is checked too.
        ASSERT_TRUE(mRenderer->PresentWithCursor());
        const std::vector<uint32_t> drawn = ReadDrawBuffer();
        const std::vector<uint32_t> shown = ReadBackBuffer();
        int wrongDrawn = 0, wrongShown = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 150; ++x) {
                const uint32_t expected = noise[size_t(y) * 150 + x];
                wrongDrawn += At(drawn, 200, x + 31, y + 17) != expected;
                // The back buffer keeps no alpha of its own.
                wrongShown += (At(shown, 200, x + 31, y + 17) & 0xFFFFFF) != (expected & 0xFFFFFF);
            }
        EXPECT_EQ(wrongDrawn, 0) << name << (loaded ? ", loaded" : "");
        EXPECT_EQ(wrongShown, 0) << name << (loaded ? ", loaded" : "");
      }
    }
    gTextureLimits = deviceLimits;
}

// A picture as sprites are: a transparent margin, a soft edge and an opaque
// middle, its premultiplied pixels as loaded. The content begins and ends on
// the edges of the renderer's blocks of 16 texels, where filtered samples
// of the blocks beside it still read it.
std::vector<uint32_t> SpritePixels(int width, int height)
{
    const IntRect content{16, 16, 32, 16};
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    for (int y = content.mY; y < content.mY + content.mHeight; ++y)
        for (int x = content.mX; x < content.mX + content.mWidth; ++x) {
            // The one-texel border of the 32 x 16 content is premultiplied half-transparent
            // 0x80402010; the inside is opaque.
            const bool edge = y == content.mY || x == content.mX || y == content.mY + content.mHeight - 1 ||
                              x == content.mX + content.mWidth - 1;
            pixels[size_t(y) * width + x] = edge ? 0x80402010 : 0xFF8040C0;
        }
    return pixels;
}

struct ShortcutCase {
    const char* name;
    int mode;
    uint32_t color;
    float x, y;
    double angle;
};

TEST_F(RendererTest, DrawShortcutsLeaveEveryPixelAsItWas)
{
    const ShortcutCase cases[] = {
        {"normal at whole pixels", kDrawModeNormal, 0xFFFFFFFF, 3, 2, 0},
        {"normal between pixels", kDrawModeNormal, 0xFFFFFFFF, 3.4f, 2.7f, 0},
        {"normal turned", kDrawModeNormal, 0xFFFFFFFF, 3, 2, 0.3},
        {"normal at half alpha", kDrawModeNormal, 0x80808080, 3, 2, 0},
        {"additive", kDrawModeAdditive, 0xFFFFFFFF, 3.5f, 2, 0},
        {"multiply", kDrawModeMultiply, 0xFFFFFFFF, 3, 2, 0},
        {"subtractive", kDrawModeSubtractive, 0xFFFFFFFF, 3, 2.5f, 0},
        {"straight alpha", kDrawModeStraightAlpha, 0xFFFFFFFF, 3, 2, 0.3},
        {"opaque", kDrawModeOpaque, 0xFFFFFFFF, 3, 2, 0},
    };
    StartRenderer();
    Image* sprite = MakeImage(56, 44, SpritePixels(56, 44));
    Image* solid = MakeImage(20, 12, Solid(20 * 12, 0xFF20C040));
    Image* background = MakeImage(64, 48, Noise(64 * 48, 3));
    for (const ShortcutCase& c : cases) {
        // The packed colour is split into red, green and blue from the low three bytes, with the
        // highest byte as alpha.
        const Color color = Color::FromRgbaPremultiplied(int(c.color >> 16 & 0xFF), int(c.color >> 8 & 0xFF),
                                                         int(c.color & 0xFF), int(c.color >> 24), true);
        // Draws the same scene into a fresh 64 x 48 render target with shortcuts off or on, over a
        // noise background so any changed pixel shows. Both runs use the same position, angle and
        // mode.
        const auto draw = [&](bool shortcuts) {
            mRenderer->SetDrawShortcuts(shortcuts);
            Image* target = MakeTarget(64, 48, true);
            target->DrawImage(background, 0, 0, WholeOf(*background), gColorWhite, Mode(kDrawModeOpaque));
            for (Image* image : {sprite, solid}) {
                if (c.angle != 0)
                    target->DrawImageRotated(image, c.x, c.y, WholeOf(*image), nullptr, color, Mode(c.mode), c.angle,
                                             20, 16);
                else
                    target->DrawImage(image, c.x, c.y, WholeOf(*image), color, Mode(c.mode));
            }
            return PixelsOf(*target);
        };
        const std::vector<uint32_t> asked = draw(false);
        // The picture drawn with shortcuts must match the one drawn without, pixel for pixel.
        EXPECT_EQ(draw(true), asked) << c.name;
    }
    // Shortcuts are left on for the tests that follow.
    mRenderer->SetDrawShortcuts(true);
}

TEST_F(RendererTest, PicturesSharingAPageNeverShowTheirNeighbours)
{
    StartRenderer();
    // Neighbours in the page in a colour the picture does not have.
    std::vector<Image*> pictures;
    // Picture 3 is green and its five neighbours magenta, so any bleed from them shows as a colour
    // the picture does not have.
    for (int i = 0; i < 6; ++i)
        pictures.push_back(MakeImage(5, 3, Solid(15, i == 3 ? 0xFF00FF00 : 0xFFFF00FF)));
    Image* picture = pictures[3];
    // All six are prepared in order, and the assertion below checks that picture 3 landed in the
    // atlas.
    for (Image* each : pictures)
        ASSERT_TRUE(mRenderer->PrepareImageTexture(each));
    ASSERT_TRUE(picture->GetTextureTiles()->Tiles().at(0).mInAtlas);
    Image& buffer = *mRenderer->GetDrawBuffer();
    buffer.ClearRect({0, 0, 64, 48});
    // Filtered across its edges: scaled up, between pixels and turned.
    buffer.DrawImageStretched(picture, {2, 3, 23, 13}, WholeOf(*picture), nullptr, gColorWhite, Mode(kDrawModeOpaque));
    buffer.DrawImageRotated(picture, 40.3f, 20.6f, WholeOf(*picture), nullptr, gColorWhite, Mode(kDrawModeOpaque), 0.7,
                            2.5f, 1.5f);
    int shown = 0;
    for (uint32_t pixel : ReadDrawBuffer()) {
        // Every pixel is either untouched (0 after the clear) or exactly green, so filtering at
        // the edges took nothing from the neighbours or the page.
        EXPECT_TRUE(pixel == 0 || pixel == 0xFF00FF00) << std::hex << pixel;
        shown += pixel == 0xFF00FF00;
    }
    // The stretched draw alone covers 23 * 13 = 299 pixels, so the turned draw must add more for
    // this to pass.
    EXPECT_GT(shown, 23 * 13);
}

struct PresentCase {
    const char* name;
    bool stretch;
    int firstRow, lastRow;   // rows showing the draw buffer
};

TEST_F(RendererTest, FullScreenPresentLetterboxesWithBlackBars)
{
    // A 16:9 draw buffer on the off-screen driver's 4:3 desktop.
    const PresentCase cases[] = {{"letterbox", false, 6, 41}, {"stretched", true, 0, 47}};
    for (const PresentCase& c : cases) {
        StartRenderer({64, 36, 64, 48, false, c.stretch});
        mRenderer->GetDrawBuffer()->FillRect({0, 0, 64, 36}, Color::FromColorValue(0xFF3366CC), Mode(kDrawModeOpaque));
        ASSERT_TRUE(mRenderer->PresentWithCursor());
        const std::vector<uint32_t> shown = ReadBackBuffer();
        for (int y = 0; y < 48; ++y) {
            const bool picture = y >= c.firstRow && y <= c.lastRow;
            EXPECT_EQ(At(shown, 64, 0, y) & 0xFFFFFF, picture ? 0x3366CCu : 0u) << c.name << " row " << y;
            EXPECT_EQ(At(shown, 64, 63, y) & 0xFFFFFF, picture ? 0x3366CCu : 0u) << c.name << " row " << y;
        }
        // The renderer and window are torn down so the next case can start new ones with its own
        // setup.
        TearDown();
    }
}

TEST_F(RendererTest, SoftwareCursorIsDrawnAtTheMouseLessItsHotSpot)
{
    StartRenderer();
    Image* cursor = MakeImage(5, 3, Solid(15, 0xFFFF0000));
    bool software = false;
    EXPECT_TRUE(mRenderer->SetCursorImage(cursor, &software));
    mRenderer->SetMousePosition(20, 30);
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    const std::vector<uint32_t> shown = ReadBackBuffer();
    // Hot spot (2, 1): the centre, truncated.
    for (int y = 28; y < 33; ++y)
        for (int x = 16; x < 24; ++x) {
            // The 5 x 3 cursor less its hot spot (2, 1) starts at (20 - 2, 30 - 1) = (18, 29) and
            // covers x 18 to 22 and y 29 to 31.
            const bool onCursor = x >= 18 && x < 23 && y >= 29 && y < 32;
            EXPECT_EQ(At(shown, 64, x, y) & 0xFFFFFF, onCursor ? 0xFF0000u : 0u) << x << "," << y;
        }
    // Clearing the cursor still succeeds and leaves the software flag as it was; the next frame
    // shows no cursor at the mouse.
    EXPECT_TRUE(mRenderer->SetCursorImage(nullptr, &software));
    EXPECT_TRUE(software) << "reports the flag it had";
    ASSERT_TRUE(mRenderer->PresentWithCursor());
    EXPECT_EQ(ReadBackBuffer()[30 * 64 + 20] & 0xFFFFFF, 0u);
}

TEST_F(RendererTest, SingleFrameImageKeepsTransparentPixelsThatHoldAColour)
{
    StartRenderer();
    // Not premultiplied, a pixel of alpha 0 may still hold colour bits, as a
    // run length of the compressed cel would.
    const std::vector<uint32_t> cel = {0xFF112233, 0x00FFFFFF, 0,          0,           //
                                       0x00000001, 0,          0x80445566, 0x00ABCDEF};
    // Passed false for premultiply, the pixels go in as given, so the opaque draw must bring back
    // even the colour bits under alpha 0.
    Image* image = MakeImage(4, 2, cel, false, kImageSingleFrame | kImageMinSubdivide);
    mRenderer->GetDrawBuffer()->DrawImage(image, 0, 0, FloatRect(0, 0, 4, 2), gColorWhite, Mode(kDrawModeOpaque));
    const std::vector<uint32_t> pixels = ReadDrawBuffer();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(pixels, 64, x, y), cel[size_t(y) * 4 + x]) << x << "," << y;
}

TEST_F(RendererTest, SingleFrameImageShowsTheCelItIsDrawnFrom)
{
    StartRenderer();
    // Two 2 x 2 cels side by side; transparent runs cross rows and cels.
    const std::vector<uint32_t> sheet = {0xFF112233, 0,          0,          0xFF445566,   //
                                         0,          0,          0xFF778899, 0};
    Image* image = MakeImage(4, 2, sheet, false, kImageSingleFrame | kImageMinSubdivide);
    // Set after the image exists, the 1 x 2 layout makes two 2 x 2 cels, and SetBits loads the
    // sheet again under that layout.
    image->SetCelLayout(1, 2);
    image->SetBits(sheet.data(), 4, 2, false);
    EXPECT_EQ(image->GetBits(), nullptr) << "a single-frame image keeps no whole pixels";
    Image& buffer = *mRenderer->GetDrawBuffer();
    buffer.DrawImage(image, 0, 0, FloatRect(2, 0, 2, 2), gColorWhite, Mode(kDrawModeOpaque));
    buffer.DrawImage(image, 4, 0, FloatRect(0, 0, 2, 2), gColorWhite, Mode(kDrawModeOpaque));
    const std::vector<uint32_t> pixels = ReadDrawBuffer();
    // Cel 1 (sheet x 2 and 3) lands at x 0 and 1, and cel 0 lands at x 4 and 5; buffer x 2 and 3
    // are never drawn.
    const uint32_t expected[2][6] = {{0, 0xFF445566, 0, 0, 0xFF112233, 0}, {0xFF778899, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(At(pixels, 64, x, y), expected[y][x]) << x << "," << y;
}

// Whatever asks a loaded image for its pixels before its first draw gets
// them all back: a hit test reading them, or a draw into the image.
TEST_F(RendererTest, LoadedImageGivesItsPackedPixelsBack)
{
    StartRenderer();
    const std::vector<uint32_t> pixels = {0, 0, 0xFF112233, 0x00FFFFFF, 0, 0xFF445566, 0, 0};
    Image* read = MakeImage(4, 2, pixels);
    read->DropBitsKeepTexture();
    ASSERT_TRUE(read->HasPackedBits());
    const uint32_t* bits = read->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(bits, bits + 8), pixels);
    // Reading the pixels unpacks them, so the image no longer holds them packed.
    EXPECT_FALSE(read->HasPackedBits());

    Image* drawnInto = MakeImage(4, 2, pixels);
    drawnInto->DropBitsKeepTexture();
    // A fill before any draw unpacks the pixels first, so the other seven keep their values.
    drawnInto->FillRect({0, 0, 1, 1}, Color::FromColorValue(0xFF0000FF), Mode(kDrawModeOpaque));
    std::vector<uint32_t> expected = pixels;
    expected[0] = 0xFF0000FF;
    bits = drawnInto->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(bits, bits + 8), expected);
}
