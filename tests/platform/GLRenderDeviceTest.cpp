/*
 * Tests the OpenGL render device through the GLDeviceTest fixture: blending per draw mode, pixel
 * coverage and pixel centres, scissor, culling, exact textured copies, index widths, refused
 * input, rectangle transfers, a second texture stage, texture limits, device loss and shader
 * constants. Most tests create textures, pick a target with UseTarget, set state, draw between
 * BeginScene and EndScene (directly or through DrawStrip), and read pixels back with ReadAll or
 * ReadPixels. Pixels are 32-bit values with alpha in the top byte. Rows are indexed with the
 * target's own width, which for the back buffer is kBackBufferWidth. Device state carries from one
 * draw to the next, so cases recreate the device or switch state off again where one case must not
 * see another's.
 */
#include "GLDeviceFixture.h"

#include <cstdlib>
#include <random>

using platform::DeviceRect;
using platform::DeviceResult;
using platform::kBackBuffer;
using platform::PrimitiveType;
using platform::TextureId;
using platform::Vertex;

namespace {

// Returns the 8-bit channel at the given bit shift; for example, shift 8 of 0xFF806050 gives 0x60.
int Channel(uint32_t color, int shift)
{
    return int((color >> shift) & 0xFF);
}

// Colours equal within one step per channel.
testing::AssertionResult NearColor(uint32_t actual, uint32_t expected)
{
    // Checks all four bytes, alpha included. A difference of 2 in any one byte fails, which still
    // leaves room for rounding of half-way factors such as alpha 0x80.
    for (int shift : {0, 8, 16, 24})
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > 1)
            return testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
    return testing::AssertionSuccess();
}

} // namespace

// One blend expectation: the modes are applied to a freshly recreated device before a single draw,
// and the result at pixel (3, 3) is compared with expected through NearColor.
struct BlendCase {
    const char* name;
    std::vector<int> modes;   // set in order; the draw uses the last
    uint32_t expected;
};

// Source 0x80402010 (premultiplied, half alpha) over destination 0xFF808080.
TEST_F(GLDeviceTest, DrawModesBlendWithTheirFactors)
{
    // Worked for normal mode: the inverse of alpha 0x80 is about 0.5, so red is 0x40 + 0x80 × 0.5
    // = 0x80 and alpha is 0x80 + 0xFF × 0.5 = 0xFF, giving 0xFF806050. Additive sums the two
    // colours to 0xFFC0A090. Subtractive gives red 0x80 − 0x40 = 0x40 and alpha 0xFF − 0x80 =
    // 0x7F.
    const uint32_t source = 0x80402010;
    const uint32_t destination = 0xFF808080;
    // The overlay rows require mode 3 to keep whatever factors the previous mode left, including
    // those from before an opaque mode 6, and to use one, zero on a device with no earlier mode.
    // Straight alpha scales colour by alpha, so red is 0x40 × 0.5 + 0x80 × 0.5 = 0x60. Under
    // overlay, alpha gets the same factors: 0x80 × 0.5 + 0xFF × 0.5 = 0xBF.
    const BlendCase cases[] = {
        {"normal: one, inverse source alpha", {0}, 0xFF806050},
        {"additive: one, one", {1}, 0xFFC0A090},
        {"multiply: destination colour, zero", {2}, 0x80201008},
        {"subtractive: destination minus source", {4}, 0x7F406070},
        {"straight alpha: alpha kept by one, inverse source alpha", {5}, 0xFF605048},
        {"opaque: no blending", {6}, 0x80402010},
        {"overlay keeps additive factors", {1, 3}, 0xFFC0A090},
        {"overlay after subtractive adds", {4, 3}, 0xFFC0A090},
        {"overlay after multiply multiplies", {2, 3}, 0x80201008},
        {"overlay after straight alpha uses its colour factors for alpha too", {5, 3}, 0xBF605048},
        {"overlay after opaque blends with the factors before it", {1, 6, 3}, 0xFFC0A090},
        {"overlay on a fresh device: one, zero", {3}, 0x80402010},
    };
    for (const BlendCase& c : cases) {
        // A new device per case makes every mode list start from the same factors, which the
        // fresh-device overlay row depends on.
        RecreateDevice();  // factors carry over from one mode to the next
        TextureId target = mDevice->CreateTexture(8, 8, true);
        UseTarget(target, destination);
        for (int mode : c.modes)
            mDevice->SetDrawMode(mode);
        // The quad covers pixels 2 to 5 on both axes, so the sampled pixel (3, 3) lies well inside
        // it.
        DrawStrip(QuadStrip(2, 2, 4, 4, source));
        EXPECT_TRUE(NearColor(ReadAll(target)[3 * 8 + 3], c.expected)) << c.name;
    }
}

TEST_F(GLDeviceTest, FilledQuadCoversExactlyItsPixels)
{
    // Rects are left, top, right, bottom, with right and bottom exclusive. They include single
    // pixels in both corners and the whole 16 × 12 area, to catch off-by-one coverage at every
    // edge.
    const DeviceRect rects[] = {{0, 0, 1, 1}, {3, 5, 10, 6}, {7, 2, 16, 9}, {0, 0, 16, 12}, {15, 11, 16, 12}};
    TextureId texture = mDevice->CreateTexture(16, 12, true);
    // The back buffer is wider than the texture, so only its top-left 16 × 12 pixels are checked,
    // with rows stepped by kBackBufferWidth.
    for (TextureId target : {texture, kBackBuffer}) {
        for (const DeviceRect& r : rects) {
            // Zero is expected outside the rect, so each rect's pass must start from a target
            // holding zero.
            UseTarget(target);
            // Opaque mode writes the colour without blending, so covered pixels must be exactly
            // 0xFFFF0000.
            mDevice->SetDrawMode(6);
            DrawStrip(QuadStrip(float(r.left), float(r.top), float(r.Width()), float(r.Height()), 0xFFFF0000));
            std::vector<uint32_t> pixels = ReadAll(target);
            int width = target == kBackBuffer ? kBackBufferWidth : 16;
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x) {
                    bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    ASSERT_EQ(pixels[y * width + x], inside ? 0xFFFF0000 : 0u)
                        << "target " << target << " rect " << r.left << "," << r.top << " pixel " << x << "," << y;
                }
        }
    }
}

TEST_F(GLDeviceTest, ScreenVerticesUseTheSamePixelCentres)
{
    TextureId target = mDevice->CreateTexture(8, 8, true);
    UseTarget(target);
    mDevice->SetDrawMode(6);
    const uint32_t green = 0xFF00FF00;
    // The edges are at 1.5 and 4.5 across and at 2.5 and 5.5 down. The expected pixels are columns
    // 2 to 4 and rows 3 to 5, which centres pixel n on coordinate n, as the Vertex quads in the
    // other tests do.
    const platform::ScreenVertex quad[] = {{1.5f, 2.5f, 0, 1, green, 0, 0},
                                           {1.5f, 5.5f, 0, 1, green, 0, 0},
                                           {4.5f, 2.5f, 0, 1, green, 0, 0},
                                           {4.5f, 5.5f, 0, 1, green, 0, 0}};
    // Draw succeeds only inside a scene; the bad-input test shows it failing outside one.
    ASSERT_EQ(mDevice->BeginScene(), DeviceResult::Ok);
    ASSERT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 2, {quad, 4}), DeviceResult::Ok);
    mDevice->EndScene();
    std::vector<uint32_t> pixels = ReadAll(target);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels[y * 8 + x], (x >= 2 && x < 5 && y >= 3 && y < 6) ? green : 0u) << x << "," << y;
}

TEST_F(GLDeviceTest, ScissorLimitsDrawsAndClears)
{
    TextureId texture = mDevice->CreateTexture(16, 16, true);
    // The scissor and the clear rect overlap only in columns 3 and 4 of rows 4 to 8, so that is
    // where the clear should turn pixels white.
    const DeviceRect scissor{3, 4, 10, 9};
    const DeviceRect clearRect{0, 0, 5, 16};
    for (TextureId target : {texture, kBackBuffer}) {
        int width = target == kBackBuffer ? kBackBufferWidth : 16;
        UseTarget(target);
        mDevice->SetScissorRect(scissor);
        mDevice->SetScissorEnabled(true);
        mDevice->SetDrawMode(6);
        DrawStrip(QuadStrip(0, 0, 16, 16, 0xFF0000FF));
        std::vector<uint32_t> drawn = ReadAll(target);
        // Clear is limited by the scissor as well as by its own rect.
        mDevice->Clear(&clearRect, 0xFFFFFFFF);
        std::vector<uint32_t> cleared = ReadAll(target);
        // The scissor is switched off before the next target's pass, so it does not carry into
        // that pass.
        mDevice->SetScissorEnabled(false);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool inside = x >= 3 && x < 10 && y >= 4 && y < 9;
                ASSERT_EQ(drawn[y * width + x], inside ? 0xFF0000FFu : 0u)
                    << "draw on target " << target << " pixel " << x << "," << y;
                // Pixels outside the scissor stay 0. Pixels inside it with x < 5 are cleared
                // white, and the rest keep the blue draw.
                uint32_t expected = !inside ? 0u : x < 5 ? 0xFFFFFFFFu : 0xFF0000FFu;
                ASSERT_EQ(cleared[y * width + x], expected) << "clear on target " << target << " pixel " << x << "," << y;
            }
    }
}

// One draw of a square's two triangles: corners gives the vertex order, or the indices when
// indexed is set, and clockwise says whether culling should remove it.
struct WindingCase {
    const char* name;
    PrimitiveType type;
    int primitives;
    std::vector<int> corners;   // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
    bool clockwise;             // on the target, rows running down
    bool indexed = false;
};

// Culling removes triangles wound clockwise on the target, whatever the
// primitive and whichever way the target's rows run in memory.
TEST_F(GLDeviceTest, CullingRemovesClockwiseTriangles)
{
    // A strip takes its second triangle in reversed order, so {0, 1, 3, 2} keeps both triangles
    // clockwise. A fan shares corner 0 across both triangles.
    const WindingCase cases[] = {
        {"list clockwise", PrimitiveType::TriangleList, 2, {0, 1, 2, 0, 2, 3}, true},
        {"list anticlockwise", PrimitiveType::TriangleList, 2, {0, 2, 1, 0, 3, 2}, false},
        {"strip clockwise", PrimitiveType::TriangleStrip, 2, {0, 1, 3, 2}, true},
        {"strip anticlockwise", PrimitiveType::TriangleStrip, 2, {0, 3, 1, 2}, false},
        {"fan clockwise", PrimitiveType::TriangleFan, 2, {0, 1, 2, 3}, true},
        {"fan anticlockwise", PrimitiveType::TriangleFan, 2, {0, 3, 2, 1}, false},
        {"indexed clockwise", PrimitiveType::TriangleList, 2, {0, 1, 2, 0, 2, 3}, true, true},
        {"indexed anticlockwise", PrimitiveType::TriangleList, 2, {0, 2, 1, 0, 3, 2}, false, true},
    };
    // Edges on half coordinates put pixel (3, 3) inside the square; the test reads that pixel to
    // see whether anything was drawn.
    const float x0 = 1.5f, y0 = 1.5f, x1 = 5.5f, y1 = 5.5f;
    const Vertex corners[] = {{x0, y0, 0, 0xFFFFFFFF, 0, 0}, {x1, y0, 0, 0xFFFFFFFF, 0, 0},
                              {x1, y1, 0, 0xFFFFFFFF, 0, 0}, {x0, y1, 0, 0xFFFFFFFF, 0, 0}};
    TextureId texture = mDevice->CreateTexture(8, 8, true);
    for (TextureId target : {texture, kBackBuffer}) {
        // Each order is drawn first with culling off, to show that it draws at all, and then with
        // culling on.
        for (bool cull : {false, true}) {
            for (const WindingCase& c : cases) {
                UseTarget(target);
                mDevice->SetDrawMode(6);
                mDevice->SetCullBackFaces(cull);
                ASSERT_EQ(mDevice->BeginScene(), DeviceResult::Ok);
                if (c.indexed) {
                    // Indexed cases draw straight from the four corners, with the order carried by
                    // 16-bit indices.
                    std::vector<uint16_t> indices(c.corners.begin(), c.corners.end());
                    EXPECT_EQ(mDevice->DrawIndexed(c.primitives, indices.data(), {corners, 4}), DeviceResult::Ok);
                } else {
                    std::vector<Vertex> vertices;
                    for (int corner : c.corners)
                        vertices.push_back(corners[corner]);
                    EXPECT_EQ(mDevice->Draw(c.type, c.primitives, {vertices.data(), int(vertices.size())}),
                              DeviceResult::Ok);
                }
                mDevice->EndScene();
                int width = target == kBackBuffer ? kBackBufferWidth : 8;
                bool drawn = ReadAll(target)[3 * width + 3] == 0xFFFFFFFF;
                // Only clockwise orders drawn with culling on may leave the pixel undrawn.
                EXPECT_EQ(drawn, !(cull && c.clockwise))
                    << c.name << (cull ? " culled" : " not culled") << " on target " << target;
            }
        }
    }
}

// A 1:1 draw of an image through a larger texture, sampled with filtering,
// gives back the image's pixels exactly, on a texture and on the back buffer.
TEST_F(GLDeviceTest, OneToOneTexturedDrawIsBitExact)
{
    // The 61 × 37 image fills only part of a 64 × 40 texture, so texels that were never uploaded
    // border it. The 64 × 39 target holds the draw at (2, 1) with a margin on every side.
    const int w = 61, h = 37, textureWidth = 64, textureHeight = 40;
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(4357);
    std::vector<uint32_t> noise(size_t(w) * h);
    for (uint32_t& pixel : noise) {
        uint32_t alpha = random() & 0xFF;
        // Each colour channel is at most alpha, and 0 when alpha is 0, so every pixel is a valid
        // premultiplied colour. Normal mode 0 then adds nothing from a zero destination and
        // returns the pixel unchanged.
        auto channel = [&] { return alpha ? random() % (alpha + 1) : 0; };
        pixel = alpha << 24 | channel() << 16 | channel() << 8 | channel();
    }
    TextureId image = mDevice->CreateTexture(textureWidth, textureHeight, false);
    ASSERT_EQ(mDevice->UploadTexture(image, {0, 0, w, h}, noise.data(), w), DeviceResult::Ok);
    TextureId texture = mDevice->CreateTexture(w + 3, h + 2, true);
    for (TextureId target : {texture, kBackBuffer}) {
        // Normal mode 0 and opaque mode 6 must both give the image back exactly.
        for (int mode : {0, 6}) {
            UseTarget(target);
            mDevice->SetDrawMode(mode);
            // Linear filtering still returns exact texels when every pixel centre falls on a texel
            // centre, and a 1:1 quad ensures that.
            mDevice->SetSamplerState(0, platform::TextureFilter::Linear, platform::TextureAddress::Clamp);
            ASSERT_EQ(mDevice->SetTexture(0, image), DeviceResult::Ok);
            // Texture coordinates of 61/64 and 37/40 stop the quad at the edge of the uploaded
            // image, so texels that were never uploaded are not sampled.
            DrawStrip(QuadStrip(2, 1, w, h, 0xFFFFFFFF, float(w) / textureWidth, float(h) / textureHeight));
            mDevice->SetTexture(0, 0);
            std::vector<uint32_t> drawn(size_t(w) * h);
            // Only the drawn rectangle is read back, with a pitch of w pixels so that it lines up
            // with noise.
            ASSERT_EQ(mDevice->ReadPixels(target, {2, 1, 2 + w, 1 + h}, drawn.data(), w), DeviceResult::Ok);
            EXPECT_EQ(drawn, noise) << "target " << target << " mode " << mode;
        }
    }
}

TEST_F(GLDeviceTest, IndexedListsTakeSixteenBitIndices)
{
    // Vertices past 256 catch indices cut to 8 bits.
    std::vector<Vertex> vertices(300, Vertex{0, 0, 0, 0, 0, 0});
    const uint32_t yellow = 0xFFFFFF00;
    // Index 290 cut to 8 bits is 34, one of the zero vertices. A truncated index would therefore
    // draw triangles of no area and leave the target empty.
    vertices[290] = {1.5f, 1.5f, 0, yellow, 0, 0};
    vertices[291] = {1.5f, 4.5f, 0, yellow, 0, 0};
    vertices[292] = {5.5f, 1.5f, 0, yellow, 0, 0};
    vertices[293] = {5.5f, 4.5f, 0, yellow, 0, 0};
    // Two triangles covering columns 2 to 5 and rows 2 to 4.
    const uint16_t indices[] = {290, 291, 292, 292, 291, 293};
    TextureId target = mDevice->CreateTexture(8, 8, true);
    UseTarget(target);
    mDevice->SetDrawMode(6);
    ASSERT_EQ(mDevice->BeginScene(), DeviceResult::Ok);
    ASSERT_EQ(mDevice->DrawIndexed(2, indices, {vertices.data(), int(vertices.size())}), DeviceResult::Ok);
    mDevice->EndScene();
    std::vector<uint32_t> pixels = ReadAll(target);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels[y * 8 + x], (x >= 2 && x < 6 && y >= 2 && y < 5) ? yellow : 0u) << x << "," << y;
}

namespace {

// The two triangles of a quad strip as a list.
void AppendQuadTriangles(std::vector<Vertex>& list, const std::vector<Vertex>& strip)
{
    // Taking the four strip vertices as 0, 1, 2 and then 2, 1, 3 gives two triangles with the same
    // winding the strip draws them with.
    for (int corner : {0, 1, 2, 2, 1, 3})
        list.push_back(strip[size_t(corner)]);
}

} // namespace

// A list longer than 16-bit indices reach draws its far triangles where they
// are, not over its first vertices, and keeps its place after queued draws.
TEST_F(GLDeviceTest, TriangleListsLongerThanSixteenBitIndicesDrawEveryTriangle)
{
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    // 65,535 vertices still fit the indices; the others do not.
    for (const int triangles : {21845, 21848, 40000}) {
        std::vector<Vertex> list;
        // The red quad takes the first six vertices and covers pixels 0 to 2.
        AppendQuadTriangles(list, QuadStrip(0, 0, 3, 3, red));
        // Triangles of no area draw nothing.
        list.resize(size_t(3 * (triangles - 2)), Vertex{0, 0, 0, red, 0, 0});
        // Green is in the last two triangles. If they were drawn from the list's first vertices
        // instead, pixels 5 to 7 would show no green.
        AppendQuadTriangles(list, QuadStrip(5, 5, 3, 3, green));
        TextureId target = mDevice->CreateTexture(8, 8, true);
        UseTarget(target);
        mDevice->SetDrawMode(6);
        // Blue is drawn first in the same scene, so the long list must still start from its own
        // first vertex.
        const std::vector<Vertex> queued = QuadStrip(0, 5, 3, 3, blue);
        ASSERT_EQ(mDevice->BeginScene(), DeviceResult::Ok);
        ASSERT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 2, {queued.data(), 4}), DeviceResult::Ok);
        ASSERT_EQ(mDevice->Draw(PrimitiveType::TriangleList, triangles, {list.data(), int(list.size())}),
                  DeviceResult::Ok);
        mDevice->EndScene();
        std::vector<uint32_t> pixels = ReadAll(target);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Three 3 × 3 squares are expected: red at top left, blue at bottom left and green
                // at bottom right, with zero everywhere else.
                const uint32_t expected = x < 3 && y < 3 ? red : x < 3 && y >= 5 ? blue : x >= 5 && y >= 5 ? green : 0u;
                EXPECT_EQ(pixels[size_t(y * 8 + x)], expected) << triangles << " triangles, pixel " << x << "," << y;
            }
        mDevice->ReleaseTexture(target);
    }
}

TEST_F(GLDeviceTest, DrawsRefuseBadInputAndDrawNothing)
{
    TextureId target = mDevice->CreateTexture(8, 8, true);
    UseTarget(target);
    mDevice->SetDrawMode(6);
    std::vector<Vertex> strip = QuadStrip(0, 0, 8, 8, 0xFFFFFFFF);
    // Index 4 is one past the last of the four strip vertices.
    const uint16_t pastTheEnd[] = {0, 1, 4};
    EXPECT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 2, {strip.data(), 4}), DeviceResult::Failed)
        << "outside a scene";
    ASSERT_EQ(mDevice->BeginScene(), DeviceResult::Ok);
    EXPECT_EQ(mDevice->BeginScene(), DeviceResult::Failed) << "scene already open";
    // Three strip primitives need five vertices, and only four are given.
    EXPECT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 3, {strip.data(), 4}), DeviceResult::Failed)
        << "more primitives than vertices";
    EXPECT_EQ(mDevice->DrawIndexed(1, pastTheEnd, {strip.data(), 4}), DeviceResult::Failed) << "index past the end";
    // Zero primitives is refused too.
    EXPECT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 0, {strip.data(), 4}), DeviceResult::Failed);
    mDevice->EndScene();
    // None of the refused draws may have touched the 8 × 8 target.
    EXPECT_EQ(ReadAll(target), std::vector<uint32_t>(64, 0));
}

TEST_F(GLDeviceTest, UploadsFillsCopiesAndReadsRectangles)
{
    TextureId texture = mDevice->CreateTexture(4, 4, false);
    // Pitch is in pixels: rows start 3 values apart, and only the first two values of each row are
    // uploaded.
    const uint32_t block[] = {0xFF000001, 0xFF000002, 0, 0xFF000003, 0xFF000004, 0};  // pitch 3, 2 x 2 used
    // A null rect fills the whole texture.
    ASSERT_EQ(mDevice->ColorFill(texture, nullptr, 0x11223344), DeviceResult::Ok);
    // The rect is left, top, right, bottom, so the block lands in columns 1 and 2 of rows 2 and 3.
    ASSERT_EQ(mDevice->UploadTexture(texture, {1, 2, 3, 4}, block, 3), DeviceResult::Ok);
    const DeviceRect fill{0, 0, 4, 1};
    ASSERT_EQ(mDevice->ColorFill(texture, &fill, 0xFFABCDEF), DeviceResult::Ok);
    const uint32_t f = 0xFFABCDEF, b = 0x11223344;
    // In row-major order, row 0 is filled, row 1 is untouched, and rows 2 and 3 carry the block in
    // columns 1 and 2.
    EXPECT_EQ(ReadAll(texture), (std::vector<uint32_t>{f, f, f, f, b, b, b, b, b, 0xFF000001, 0xFF000002, b, b,
                                                      0xFF000003, 0xFF000004, b}));

    // Doubled without filtering into a render target, then 1:1 onto the back buffer.
    TextureId target = mDevice->CreateTexture(4, 4, true);
    // The 2 × 2 block is stretched to 4 × 4 with point filtering, so each source texel becomes a 2
    // × 2 square. Pixels (0, 0) and (1, 1) both get 0xFF000001, and (3, 2) gets the block's
    // bottom-right 0xFF000004.
    ASSERT_EQ(mDevice->StretchRect(texture, {1, 2, 3, 4}, target, {0, 0, 4, 4}, platform::TextureFilter::Point),
              DeviceResult::Ok);
    std::vector<uint32_t> doubled = ReadAll(target);
    EXPECT_EQ(doubled[0], 0xFF000001u);
    EXPECT_EQ(doubled[1 * 4 + 1], 0xFF000001u);
    EXPECT_EQ(doubled[2 * 4 + 3], 0xFF000004u);
    ASSERT_EQ(mDevice->StretchRect(target, {0, 0, 4, 4}, kBackBuffer, {10, 20, 14, 24}, platform::TextureFilter::Point),
              DeviceResult::Ok);
    uint32_t copied[16];
    ASSERT_EQ(mDevice->ReadPixels(kBackBuffer, {10, 20, 14, 24}, copied, 4), DeviceResult::Ok);
    // The 1:1 copy onto the back buffer at (10, 20) must match the target pixel for pixel.
    EXPECT_EQ(std::vector<uint32_t>(copied, copied + 16), doubled);

    uint32_t unused[4];
    // Each of these calls breaks one rule: a rect that reaches column 5 of a 4-wide texture, a
    // rect of zero width, and a copy between two rectangles of the same texture.
    EXPECT_EQ(mDevice->UploadTexture(texture, {3, 3, 5, 5}, block, 3), DeviceResult::Failed) << "past the edge";
    EXPECT_EQ(mDevice->ReadPixels(texture, {0, 0, 0, 1}, unused, 1), DeviceResult::Failed) << "empty";
    EXPECT_EQ(mDevice->StretchRect(texture, {0, 0, 2, 2}, texture, {2, 2, 4, 4}, platform::TextureFilter::Point),
              DeviceResult::Failed)
        << "onto itself";
}

TEST_F(GLDeviceTest, SecondStageModulatesTheFirst)
{
    TextureId first = mDevice->CreateTexture(2, 2, false);
    TextureId second = mDevice->CreateTexture(2, 2, false);
    const uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    const uint32_t half[4] = {0x80808080, 0x80808080, 0x80808080, 0x80808080};
    mDevice->UploadTexture(first, {0, 0, 2, 2}, white, 2);
    mDevice->UploadTexture(second, {0, 0, 2, 2}, half, 2);
    TextureId target = mDevice->CreateTexture(4, 4, true);
    UseTarget(target);
    mDevice->SetDrawMode(6);
    mDevice->SetTexture(0, first);
    mDevice->SetTexture(1, second);
    // Edges at −0.5 and 3.5 cover all 4 × 4 pixels, and both coordinate sets span the whole
    // textures.
    const platform::Vertex2 quad[] = {{-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 0, 0, 0},
                                      {-0.5f, 3.5f, 0, 0xFFFFFFFF, 0, 1, 0, 1},
                                      {3.5f, -0.5f, 0, 0xFFFFFFFF, 1, 0, 1, 0},
                                      {3.5f, 3.5f, 0, 0xFFFFFFFF, 1, 1, 1, 1}};
    ASSERT_EQ(mDevice->BeginScene(), DeviceResult::Ok);
    ASSERT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 2, {quad, 4}), DeviceResult::Ok);
    mDevice->EndScene();
    // Index 5 is pixel (1, 1). White from stage 0 times 0x80 from stage 1 gives 0x80 in every
    // channel, alpha included.
    EXPECT_TRUE(NearColor(ReadAll(target)[5], 0x80808080));
}

TEST_F(GLDeviceTest, TextureLimitHooksShrinkWhatCanBeCreated)
{
    struct LimitCase {
        int width, height;
        bool created;
    };
    const platform::TextureLimits small{true, 64, 32, 2};
    // Sizes over 64 wide or 32 high fail, and so does a zero width. 48 × 32 and 64 × 16 fail as
    // well although they fit, so these limits restrict more than the two maxima.
    const LimitCase cases[] = {{64, 32, true}, {32, 32, true}, {2, 1, true},   {128, 32, false},
                               {64, 64, false}, {48, 32, false}, {64, 16, false}, {0, 8, false}};
    // The hook replaces the limits that GetTextureLimits reports and CreateTexture applies, until
    // passing nullptr brings back the device's own.
    mDevice->SetTextureLimitsForTesting(&small);
    EXPECT_EQ(mDevice->GetTextureLimits().maxWidth, 64);
    for (const LimitCase& c : cases) {
        TextureId texture = mDevice->CreateTexture(c.width, c.height, false);
        // A failed creation returns id 0.
        EXPECT_EQ(texture != 0, c.created) << c.width << " x " << c.height;
        mDevice->ReleaseTexture(texture);
    }
    mDevice->SetTextureLimitsForTesting(nullptr);
    EXPECT_GE(mDevice->GetTextureLimits().maxWidth, 1024);
    // A size beyond the small limits works again once they are lifted.
    TextureId wide = mDevice->CreateTexture(128, 48, false);
    EXPECT_NE(wide, 0u);
    mDevice->ReleaseTexture(wide);
}

TEST_F(GLDeviceTest, LostDeviceReportsLostUntilRecreated)
{
    TextureId texture = mDevice->CreateTexture(4, 4, true);
    ASSERT_NE(texture, 0u);
    // After the loss, the scene, draw, present, target and upload calls report Lost, and
    // CreateTexture returns 0. ReadPixels still succeeds.
    mDevice->SimulateDeviceLoss();
    EXPECT_TRUE(mDevice->IsLost());
    std::vector<Vertex> strip = QuadStrip(0, 0, 4, 4, 0xFFFFFFFF);
    uint32_t pixel = 0;
    EXPECT_EQ(mDevice->BeginScene(), DeviceResult::Lost);
    EXPECT_EQ(mDevice->Draw(PrimitiveType::TriangleStrip, 2, {strip.data(), 4}), DeviceResult::Lost);
    EXPECT_EQ(mDevice->Present(), DeviceResult::Lost);
    EXPECT_EQ(mDevice->SetRenderTarget(texture), DeviceResult::Lost);
    EXPECT_EQ(mDevice->UploadTexture(texture, {0, 0, 1, 1}, &pixel, 1), DeviceResult::Lost);
    EXPECT_EQ(mDevice->ReadPixels(texture, {0, 0, 1, 1}, &pixel, 1), DeviceResult::Ok) << "contents can be saved";
    EXPECT_EQ(mDevice->CreateTexture(4, 4, false), 0u);
    EXPECT_TRUE(mDevice->IsLost()) << "still lost: only a new device ends it";

    // Only recreating the device ends the lost state. Texture ids from the old device mean nothing
    // to the new one.
    RecreateDevice();
    EXPECT_FALSE(mDevice->IsLost());
    EXPECT_EQ(mDevice->ReadPixels(texture, {0, 0, 1, 1}, &pixel, 1), DeviceResult::Failed)
        << "a texture of the old device finds nothing";
    UseTarget(kBackBuffer, 0xFF102030);
    EXPECT_EQ(ReadAll(kBackBuffer)[0], 0xFF102030u);
    // SetVSync reports success as a bool rather than as a DeviceResult.
    EXPECT_TRUE(mDevice->SetVSync(false));
    EXPECT_EQ(mDevice->Present(), DeviceResult::Ok);
}

TEST_F(GLDeviceTest, ReleasingTheRenderTargetFallsBackToTheBackBuffer)
{
    TextureId target = mDevice->CreateTexture(4, 4, true);
    ASSERT_EQ(mDevice->SetRenderTarget(target), DeviceResult::Ok);
    mDevice->ReleaseTexture(target);
    // Releasing the current target switches the device back to the back buffer instead of leaving
    // a released target bound.
    EXPECT_EQ(mDevice->GetRenderTarget(), kBackBuffer);
    // The released id is refused afterwards.
    EXPECT_EQ(mDevice->SetRenderTarget(target), DeviceResult::Failed);
}

TEST_F(GLDeviceTest, ShaderProgramsTakeNamedConstants)
{
    // Takes positions as they come: the quad below covers the whole target.
    const std::string vertexSource = R"(#version 330 core
in vec4 aPosition;
void main() { gl_Position = vec4(aPosition.xy, 0.0, 1.0); }
)";
    // The pixel stage outputs tint × strength = (1, 0.5, 0, 1), which is 0xFFFF8000 within the
    // rounding of 0.5 × 255.
    const std::string pixelSource = R"(#version 330 core
uniform vec4 tint;
uniform float strength;
out vec4 fragColor;
void main() { fragColor = tint * strength; }
)";
    std::string log;
    platform::ShaderId program = mDevice->CreateShaderProgram(vertexSource, pixelSource, &log);
    ASSERT_NE(program, 0u) << log;
    const float tint[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    const float strength = 1.0f;
    // Constants are set by name on a program that is not yet bound; an unknown name returns false.
    EXPECT_TRUE(mDevice->SetShaderConstant(program, "tint", tint, 4));
    EXPECT_TRUE(mDevice->SetShaderConstant(program, "strength", &strength, 1));
    EXPECT_FALSE(mDevice->SetShaderConstant(program, "missing", tint, 4));

    TextureId target = mDevice->CreateTexture(4, 4, true);
    UseTarget(target);
    mDevice->SetDrawMode(6);
    ASSERT_EQ(mDevice->SetShaderProgram(program), DeviceResult::Ok);
    // Positions pass through unchanged, so corners at ±1 cover the whole target.
    const Vertex wholeTarget[] = {{-1, -1, 0, 0, 0, 0}, {-1, 1, 0, 0, 0, 0}, {1, -1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}};
    DrawStrip({std::begin(wholeTarget), std::end(wholeTarget)});
    // Program 0 returns later draws to the device's own shaders.
    mDevice->SetShaderProgram(0);
    EXPECT_TRUE(NearColor(ReadAll(target)[5], 0xFFFF8000));

    // A pixel source that does not compile gives program 0 and leaves a message in the log.
    EXPECT_EQ(mDevice->CreateShaderProgram(vertexSource, "not a program", &log), 0u);
    EXPECT_FALSE(log.empty());
}

TEST_F(GLDeviceTest, ConstantsReachTheDevicesPixelStageForEveryStagesSampled)
{
    // With the device's own pixel stage, each combination of sampled stages
    // is a program of its own: a constant set once must reach all of them.
    const std::string vertexSource = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec4 tint;
out vec4 var_COLOR0;
void main() { gl_Position = vec4(aPosition.xy, 0.0, 1.0); var_COLOR0 = aColor * tint; }
)";
    std::string log;
    // An empty pixel source selects the device's own pixel stage.
    platform::ShaderId program = mDevice->CreateShaderProgram(vertexSource, "", &log);
    ASSERT_NE(program, 0u) << log;
    const float tint[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    // The constant is set once, before any combination of sampled stages is drawn.
    EXPECT_TRUE(mDevice->SetShaderConstant(program, "tint", tint, 4));
    TextureId white = mDevice->CreateTexture(1, 1, false);
    const uint32_t whitePixel = 0xFFFFFFFF;
    mDevice->UploadTexture(white, {0, 0, 1, 1}, &whitePixel, 1);
    TextureId target = mDevice->CreateTexture(4, 4, true);
    const Vertex wholeTarget[] = {{-1, -1, 0, 0xFFFFFFFF, 0, 0},
                                  {-1, 1, 0, 0xFFFFFFFF, 0, 0},
                                  {1, -1, 0, 0xFFFFFFFF, 0, 0},
                                  {1, 1, 0, 0xFFFFFFFF, 0, 0}};
    // No texture, then a texture, then no texture again, so the untextured case is checked a
    // second time after a switch.
    for (TextureId sampled : {TextureId(0), white, TextureId(0)}) {
        UseTarget(target);
        mDevice->SetDrawMode(6);
        mDevice->SetTexture(0, sampled);
        ASSERT_EQ(mDevice->SetShaderProgram(program), DeviceResult::Ok);
        DrawStrip({std::begin(wholeTarget), std::end(wholeTarget)});
        mDevice->SetShaderProgram(0);
        // White vertex colour times the tint gives 0xFFFF8000, and the white texel leaves that
        // colour unchanged.
        EXPECT_TRUE(NearColor(ReadAll(target)[5], 0xFFFF8000)) << "texture " << sampled << ": " << std::hex
                                                                 << ReadAll(target)[5];
    }
}
