/*
 * Checks a render device that records instead of drawing. It logs each call as a text line, keeps
 * each draw with a copy of its state and vertices, and holds real texture pixels so uploads,
 * stretches, clears and reads can be compared. It also checks that textures breaking set limits,
 * indices out of range, and work after a simulated device loss are refused.
 */
#include "platform/RecordingRenderDevice.h"

#include <gtest/gtest.h>

using platform::DeviceResult;
using platform::PrimitiveType;
using platform::RecordingRenderDevice;
using platform::TextureId;
using platform::Vertex;

TEST(RecordingRenderDevice, LogsCallsAndKeepsDrawsWithTheirState)
{
    RecordingRenderDevice device;
    TextureId texture = device.CreateTexture(8, 4, false);
    device.SetDrawMode(3);
    device.SetTexture(0, texture);
    device.SetScissorRect({10, 20, 111, 70});
    const Vertex quad[] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {0, 1, 0, 0xFFFFFFFF, 0, 1},
                           {1, 0, 0, 0xFFFFFFFF, 1, 0}, {1, 1, 0, 0xFFFFFFFF, 1, 1}};
    ASSERT_EQ(device.BeginScene(), DeviceResult::Ok);
    ASSERT_EQ(device.Draw(PrimitiveType::TriangleStrip, 2, {quad, 4}), DeviceResult::Ok);
    device.EndScene();

    const std::vector<std::string> expected = {"CreateTexture 8 4",
                                               "SetDrawMode 3",
                                               "SetTexture 0 " + std::to_string(texture),
                                               "SetScissorRect 10 20 111 70",
                                               "BeginScene",
                                               "Draw TriangleStrip 2 Transformed",
                                               "EndScene"};
    EXPECT_EQ(device.Calls(), expected);
    ASSERT_EQ(device.Draws().size(), 1u);
    const platform::RecordedDraw& draw = device.Draws()[0];
    EXPECT_EQ(draw.drawMode, 3);
    EXPECT_EQ(draw.textures[0], texture);
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.vertices[3].u, 1.0f);
}

TEST(RecordingRenderDevice, PixelsRoundTripThroughUploadsFillsAndCopies)
{
    RecordingRenderDevice device(16, 16);
    TextureId texture = device.CreateTexture(2, 2, false);
    TextureId target = device.CreateTexture(4, 4, true);
    const uint32_t pixels[4] = {1, 2, 3, 4};
    ASSERT_EQ(device.UploadTexture(texture, {0, 0, 2, 2}, pixels, 2), DeviceResult::Ok);
    // Point filtering turns each source pixel into a 2 by 2 block, so 1 2 / 3 4 becomes rows 1 1 2
    // 2, 1 1 2 2, 3 3 4 4, 3 3 4 4.
    ASSERT_EQ(device.StretchRect(texture, {0, 0, 2, 2}, target, {0, 0, 4, 4}, platform::TextureFilter::Point),
              DeviceResult::Ok);
    uint32_t doubled[16];
    ASSERT_EQ(device.ReadPixels(target, {0, 0, 4, 4}, doubled, 4), DeviceResult::Ok);
    EXPECT_EQ(std::vector<uint32_t>(doubled, doubled + 16),
              (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

    device.SetRenderTarget(target);
    device.SetScissorRect({1, 1, 3, 3});
    device.SetScissorEnabled(true);
    // The scissored clear fills only x and y 1 to 2. The rect is thus read as left, top, right and
    // bottom, with the right and bottom edges excluded.
    device.Clear(nullptr, 9);
    ASSERT_EQ(device.ReadPixels(target, {0, 0, 4, 4}, doubled, 4), DeviceResult::Ok);
    EXPECT_EQ(std::vector<uint32_t>(doubled, doubled + 16),
              (std::vector<uint32_t>{1, 1, 2, 2, 1, 9, 9, 2, 3, 9, 9, 4, 3, 3, 4, 4}));
    // This rect reaches column and row 3 of a 2 by 2 texture, so the upload fails.
    EXPECT_EQ(device.UploadTexture(texture, {1, 1, 3, 3}, pixels, 2), DeviceResult::Failed);
}

TEST(RecordingRenderDevice, FollowsTheDeviceRulesForLimitsIndicesAndLoss)
{
    RecordingRenderDevice device;
    const platform::TextureLimits limits{true, 64, 64, 0};
    device.SetTextureLimitsForTesting(&limits);
    // Zero means no texture was made: 48 by 32 is refused, while 64 by 32 under the same limits is
    // accepted.
    EXPECT_EQ(device.CreateTexture(48, 32, false), 0u);
    EXPECT_NE(device.CreateTexture(64, 32, false), 0u);

    const Vertex triangle[3] = {};
    const uint16_t pastTheEnd[3] = {0, 1, 3};
    device.BeginScene();
    // Index 3 is past the three vertices, so the draw fails and nothing is recorded.
    EXPECT_EQ(device.DrawIndexed(1, pastTheEnd, {triangle, 3}), DeviceResult::Failed);
    EXPECT_TRUE(device.Draws().empty());

    device.SimulateDeviceLoss();
    EXPECT_EQ(device.BeginScene(), DeviceResult::Lost);
    EXPECT_EQ(device.Present(), DeviceResult::Lost);
    EXPECT_EQ(device.CreateTexture(8, 8, false), 0u);
}
