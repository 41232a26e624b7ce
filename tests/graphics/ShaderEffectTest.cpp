// Effects drawn through the renderer on the headless OpenGL device, their
// pixels read back.

#include "graphics/ShaderEffect.h"
#include "graphics/ShaderEffectSource.h"

#include "tests/graphics/RendererFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>

namespace {

using testing_support::FixturePath;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

// Targets are kSize by kSize, so pixel (x, y) sits at index y * kSize + x; colours are packed with
// alpha in the top byte, then red, green and blue, so kClear is opaque black as the target's fill
// leaves it.
constexpr int kSize = 8;
constexpr uint32_t kClear = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Returns the whole text of a file in the fixtures' shaders folder.
std::string ShaderFixture(const std::string& name)
{
    return TempFolder::ReadFile(FixturePath("shaders/" + name));
}

class ShaderEffectTest : public RendererTest {
protected:
    // The renderer is started first because every effect is built against *mRenderer.
    void SetUp() override { StartRenderer(); }

    void TearDown() override
    {
        // Effects are destroyed here, ahead of the base teardown, so each goes while the renderer
        // it was built with still exists; destroying the current effect also resets
        // gCurrentShaderEffect, as the last test checks.
        mEffects.clear();
        RendererTest::TearDown();
    }

    // The same text is passed for both stages' source; the fixture owns the effect through
    // mEffects, so the returned pointer stays valid until TearDown or mEffects.clear().
    ShaderEffect* MakeEffect(const std::string& fixture, ShaderEffect::Compile when = ShaderEffect::Compile::Now)
    {
        const std::string source = ShaderFixture(fixture);
        mEffects.push_back(std::make_unique<ShaderEffect>(*mRenderer, source, source, when));
        return mEffects.back().get();
    }

    // Draws the image at (x, y) into a fresh opaque-black target, replacing
    // what is there, and returns the target's pixels.
    std::vector<uint32_t> DrawThrough(ShaderEffect* effect, Image* image, float x = 0, float y = 0)
    {
        Image* target = MakeTarget(kSize, kSize, true);
        // Both the fill and the draw use the opaque mode, so drawn pixels replace the black rather
        // than blend with it; that is why a result with alpha 0x80 can be read back unchanged.
        target->FillRect({0, 0, kSize, kSize}, Color(0, 0, 0, 255), Mode(kDrawModeOpaque));
        DrawState state = Mode(kDrawModeOpaque);
        // A null effect draws with the device's own stages, which the tests use as the reference
        // image.
        state.mEffect = effect;
        target->DrawImage(image, x, y, WholeOf(*image), gColorWhite, state);
        return PixelsOf(*target);
    }

    // Covers the whole target, so pixel 0 of any draw with it shows the effect's colour.
    Image* WhiteImage() { return MakeImage(kSize, kSize, Solid(kSize * kSize, kWhite)); }

    std::vector<std::unique_ptr<ShaderEffect>> mEffects;
};

TEST_F(ShaderEffectTest, PixelStageAloneDrawsWithTheDevicesVertexStage)
{
    ShaderEffect* effect = MakeEffect("amount.hlsl");
    // amount.hlsl declares only a pixel stage, so the vertex stage must come from the device.
    ASSERT_NE(effect->GetPixelShader(), nullptr);
    EXPECT_EQ(effect->GetVertexShader(), nullptr);
    Image* image = MakeImage(2, 2, Solid(4, kWhite));

    // White x Tint (1, 0.5, 0.25, 1) x Amount 0.5, the defaults, placed at (3, 2).
    const std::vector<uint32_t> pixels = DrawThrough(effect, image, 3, 2);
    // Index 19 is (3, 2), the image's top-left pixel, and index 28 is (4, 3), its bottom-right;
    // per channel 1 x 1 x 0.5, 0.5 x 0.5 and 0.25 x 0.5 round to 0x80, 0x40 and 0x20, with alpha 1
    // x 0.5 giving 0x80.
    EXPECT_TRUE(NearColor(pixels[2 * kSize + 3], 0x80804020));
    EXPECT_TRUE(NearColor(pixels[3 * kSize + 4], 0x80804020));
    // The pixels just left of, above and below-right of the 2 by 2 image keep the fill, so the
    // device's vertex stage places the image exactly.
    EXPECT_EQ(pixels[2 * kSize + 2], kClear);
    EXPECT_EQ(pixels[1 * kSize + 3], kClear);
    EXPECT_EQ(pixels[4 * kSize + 4], kClear);
}

TEST_F(ShaderEffectTest, NamedConstantsChangeTheResultAndUnknownNamesChangeNothing)
{
    ShaderEffect* effect = MakeEffect("amount.hlsl");
    Image* image = WhiteImage();
    // A name the shader does not declare leaves the default result in place.
    effect->SetFloat("Unknown", 0.0f);
    EXPECT_TRUE(NearColor(DrawThrough(effect, image)[0], 0x80804020));
    // With Amount 1 the tint comes through unscaled: (1, 0.5, 0.25, 1) gives red 0xFF, green 0x80,
    // blue 0x40 and alpha 0xFF.
    effect->SetFloat("Amount", 1.0f);
    EXPECT_TRUE(NearColor(DrawThrough(effect, image)[0], 0xFFFF8040));
}

TEST_F(ShaderEffectTest, VertexAndPixelStagesPlaceTheImageAsTheDeviceDoes)
{
    ShaderEffect* effect = MakeEffect("projected_row_vector.hlsl");
    ASSERT_NE(effect->GetPixelShader(), nullptr);
    ASSERT_NE(effect->GetVertexShader(), nullptr);
    Image* image = MakeImage(5, 3, Noise(15, 7));
    // Pixel-for-pixel equality with the effect-free draw shows the effect's own vertex stage
    // projects positions exactly as the device does.
    EXPECT_EQ(DrawThrough(effect, image, 2, 1), DrawThrough(nullptr, image, 2, 1));
}

TEST_F(ShaderEffectTest, TheVertexStageFollowsTheTargetWhileItStaysCurrent)
{
    ShaderEffect* effect = MakeEffect("projected_row_vector.hlsl");
    Image* image = MakeImage(5, 3, Noise(15, 7));
    DrawState state = Mode(kDrawModeOpaque);
    // Draws into an 8 by 8 target and then a 16 by 12 one while the same effect stays current; a
    // vertex stage still holding the first target's projection would misplace the image in the
    // second.
    const auto drawIntoTwoTargets = [&](ShaderEffect* drawnWith) {
        state.mEffect = drawnWith;
        Image* first = MakeTarget(kSize, kSize, true);
        Image* second = MakeTarget(16, 12, true);
        first->DrawImage(image, 2, 1, WholeOf(*image), gColorWhite, state);
        second->DrawImage(image, 2, 1, WholeOf(*image), gColorWhite, state);
        return std::vector{PixelsOf(*first), PixelsOf(*second)};
    };
    EXPECT_EQ(drawIntoTwoTargets(effect), drawIntoTwoTargets(nullptr));
}

TEST_F(ShaderEffectTest, VertexStageAloneDrawsWithTheDevicesPixelStage)
{
    ShaderEffect* effect = MakeEffect("shifted.hlsl");
    EXPECT_EQ(effect->GetPixelShader(), nullptr);
    ASSERT_NE(effect->GetVertexShader(), nullptr);
    Image* image = MakeImage(3, 2, Noise(6, 3));
    // With its default Shift the vertex-only effect draws exactly like the device.
    EXPECT_EQ(DrawThrough(effect, image, 1, 1), DrawThrough(nullptr, image, 1, 1));

    // A vertex constant: the shift moves the image two pixels right, one down.
    const float shift[2] = {2.0f, 1.0f};
    // The constant is set on the vertex stage itself, as two floats, 8 bytes.
    effect->GetVertexShader()->SetShaderValue("Shift", shift, sizeof shift);
    // A shift of (2, 1) applied to a draw at (1, 1) matches a plain draw at (3, 2).
    EXPECT_EQ(DrawThrough(effect, image, 1, 1), DrawThrough(nullptr, image, 3, 2));
}

TEST_F(ShaderEffectTest, StagesAreFoundByABlankThenTheirNameAndParenthesis)
{
    const std::string body = "(float2 uv : TEXCOORD0) : COLOR { return float4(uv, 0, 1); }\n";
    struct Case {
        const char* declaration;
        bool hasPixelStage;
    } const cases[] = {
        {"float4 PS", true},
        {"float4 PS ", false},   // a blank before the parenthesis
        {"float4\nPS", false},   // no blank before the name
        {"float4 xPS", false},
    };
    // Only the first declaration yields a pixel stage: a blank between the name and the
    // parenthesis, a newline in place of the blank before the name, or extra characters in front
    // of the name each leave the stage undetected. None of the sources has a vertex stage.
    for (const Case& c : cases) {
        const std::string source = c.declaration + body;
        ShaderEffect effect(*mRenderer, source, source);
        EXPECT_EQ(effect.GetPixelShader() != nullptr, c.hasPixelStage) << c.declaration;
        EXPECT_EQ(effect.GetVertexShader(), nullptr) << c.declaration;
    }
}

TEST_F(ShaderEffectTest, ASourceThatFailsToCompileIsReportedOnceAndDrawsWithoutEffect)
{
    ScopedEnvironment noDisplay("SDL_VIDEODRIVER", "offscreen");
    Image* image = MakeImage(3, 3, Noise(9, 11));
    // Capture starts before the effect is made, so any report from construction is included.
    testing::internal::CaptureStderr();
    ShaderEffect* effect = MakeEffect("syntax_error.hlsl");
    std::vector<std::vector<uint32_t>> drawn;
    for (int draw = 0; draw < 3; ++draw)
        drawn.push_back(DrawThrough(effect, image));
    // Releasing and rebuilding the device between the third and fourth draws checks that a rebuild
    // does not report the failure again.
    mRenderer->ReleaseDeviceResources();
    ASSERT_EQ(mRenderer->Init(mWindow.get(), true, false), D3DInterface::RESULT_OK);
    drawn.push_back(DrawThrough(effect, image));
    const std::string reported = testing::internal::GetCapturedStderr();

    ASSERT_NE(reported.find("Error: "), std::string::npos);
    // A second "Error: " after the first must not occur: one report across construction, four
    // draws and the device rebuild.
    EXPECT_EQ(reported.find("Error: ", reported.find("Error: ") + 1), std::string::npos) << reported;
    // The search is case-sensitive, so this needs a lowercase "error" somewhere beyond the "Error:
    // " prefix.
    EXPECT_NE(reported.find("error"), std::string::npos) << reported;
    // Every draw, before and after the rebuild, matches drawing with no effect.
    for (const std::vector<uint32_t>& pixels : drawn)
        EXPECT_EQ(pixels, DrawThrough(nullptr, image));
}

TEST_F(ShaderEffectTest, AnEffectCompiledOnFirstUseDrawsAsOneCompiledAtOnce)
{
    ScopedEnvironment noDisplay("SDL_VIDEODRIVER", "offscreen");
    const struct {
        const char* fixture;
        bool reportsError;
    } cases[] = {{"amount.hlsl", false}, {"shifted.hlsl", false}, {"projected.hlsl", false},
                 {"syntax_error.hlsl", true}};
    Image* image = MakeImage(3, 3, Noise(9, 11));
    for (const auto& c : cases) {
        // Reference pixels are drawn with an effect compiled at construction.
        const std::vector<uint32_t> atOnce = DrawThrough(MakeEffect(c.fixture), image, 2, 1);
        // Nothing may be compiled or reported while the deferred effect is constructed; the first
        // draw must compile it and give the same pixels.
        testing::internal::CaptureStderr();
        ShaderEffect* onFirstUse = MakeEffect(c.fixture, ShaderEffect::Compile::OnFirstUse);
        const bool stagesBeforeUse = onFirstUse->GetPixelShader() || onFirstUse->GetVertexShader();
        const std::string reportedBeforeUse = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        EXPECT_EQ(DrawThrough(onFirstUse, image, 2, 1), atOnce) << c.fixture;
        const std::string reportedOnUse = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(stagesBeforeUse) << c.fixture;
        EXPECT_TRUE(onFirstUse->GetPixelShader() || onFirstUse->GetVertexShader()) << c.fixture;
        EXPECT_EQ(reportedBeforeUse, "") << c.fixture;
        // Of the cases, only the syntax error reports during the first draw.
        EXPECT_EQ(reportedOnUse.find("Error: ") != std::string::npos, c.reportsError) << reportedOnUse;
    }
}

TEST_F(ShaderEffectTest, RememberedValuesReturnWithTheEffectAndGoWithTheDevice)
{
    ShaderEffect* effect = MakeEffect("amount.hlsl");
    Image* image = WhiteImage();
    effect->SetFloat("Amount", 1.0f);
    DrawThrough(effect, image);
    // Drawing without an effect makes none current, so the next draw applies the effect afresh.
    DrawThrough(nullptr, image);
    // Made current again: defaults first, then the remembered value.
    EXPECT_TRUE(NearColor(DrawThrough(effect, image)[0], 0xFFFF8040));

    // Releasing the device drops the effect's compiled stages, which IsCreated reflects.
    mRenderer->ReleaseDeviceResources();
    EXPECT_FALSE(effect->IsCreated());
    ASSERT_EQ(mRenderer->Init(mWindow.get(), true, false), D3DInterface::RESULT_OK);
    // Built again from the kept code, with the source's defaults only.
    EXPECT_TRUE(NearColor(DrawThrough(effect, image)[0], 0x80804020));
}

TEST_F(ShaderEffectTest, ALongerValueLaterFillsOnlyTheSizeFirstRemembered)
{
    ShaderEffect* effect = MakeEffect("amount.hlsl");
    Image* image = WhiteImage();
    PixelShader& stage = *effect->GetPixelShader();
    const float full = 1.0f;
    // The first set stores 4 bytes under Tint; that is the size later sets are held to.
    stage.SetShaderValue("Tint", &full, sizeof full);
    const float longer[4] = {0.25f, 1.0f, 1.0f, 1.0f};
    // Only the first 4 of these 16 bytes are kept, so Tint becomes (0.25, 0.5, 0.25, 1); times
    // Amount 0.5 that is red 0x20, green 0x40, blue 0x20, alpha 0x80.
    stage.SetShaderValue("Tint", longer, sizeof longer);
    // The effect-free draw makes the next draw apply the effect again, so the remembered value is
    // reapplied.
    DrawThrough(nullptr, image);
    // The default Tint (1, 0.5, 0.25, 1) with only its first component
    // replaced, times Amount 0.5, also once applied again.
    EXPECT_TRUE(NearColor(DrawThrough(effect, image)[0], 0x80204020));
}

TEST_F(ShaderEffectTest, AValueSetBeforeTheDeviceExistsIsNotRemembered)
{
    ShaderEffect* effect = MakeEffect("amount.hlsl");
    Image* image = WhiteImage();
    mRenderer->ReleaseDeviceResources();
    // The value is set while there is no device and is absent from the draw after Init, which
    // shows the defaults only.
    effect->SetFloat("Amount", 1.0f);
    ASSERT_EQ(mRenderer->Init(mWindow.get(), true, false), D3DInterface::RESULT_OK);
    EXPECT_TRUE(NearColor(DrawThrough(effect, image)[0], 0x80804020));
}

TEST_F(ShaderEffectTest, DeviceFailuresAreRecordedUnderTheStagesNames)
{
    struct Case {
        const char* fixture;
        const char* applyName;
        const char* clearName;
    } const cases[] = {
        {"amount.hlsl", "SetPixelShader: ", "Disable Pixel Shader: "},
        {"shifted.hlsl", "SetVertexShader: ", "Disable Vertex Shader: "},
    };
    for (const Case& c : cases) {
        ShaderEffect* effect = MakeEffect(c.fixture);
        // Applying first makes the effect current, so ClearCurrent has a stage to disable after
        // the loss.
        effect->Apply();
        mRenderer->GetDevice()->SimulateDeviceLoss();
        ShaderEffect::ClearCurrent(*mRenderer);
        effect->Apply();
        // Exactly two errors are recorded, the clear's first and the apply's second, each prefixed
        // with its stage's name.
        ASSERT_EQ(mHost.mRuntimeErrors.size(), 2u) << c.fixture;
        EXPECT_TRUE(mHost.mRuntimeErrors[0].starts_with(c.clearName)) << mHost.mRuntimeErrors[0];
        EXPECT_TRUE(mHost.mRuntimeErrors[1].starts_with(c.applyName)) << mHost.mRuntimeErrors[1];
        // The list is emptied and the device rebuilt so the next case starts from a working device
        // with no errors recorded.
        mHost.mRuntimeErrors.clear();
        mRenderer->ReleaseDeviceResources();
        ASSERT_EQ(mRenderer->Init(mWindow.get(), true, false), D3DInterface::RESULT_OK);
    }
}

TEST_F(ShaderEffectTest, DeletingTheCurrentEffectLeavesNoCurrentEffect)
{
    ShaderEffect* effect = MakeEffect("amount.hlsl");
    effect->Apply();
    // Apply records the effect in the global gCurrentShaderEffect.
    EXPECT_EQ(gCurrentShaderEffect, effect);
    mEffects.clear();
    EXPECT_EQ(gCurrentShaderEffect, nullptr);
    Image* image = MakeImage(2, 2, Noise(4, 5));
    // Two effect-free draws still agree after the current effect has been destroyed.
    EXPECT_EQ(DrawThrough(nullptr, image), DrawThrough(nullptr, image));
}

// Runs with the working directory switched to a fresh temporary folder, so the relative
// "properties/" paths the loaders read from resolve inside it; the old directory is restored
// before the base teardown.
class ShaderSourceTest : public ShaderEffectTest {
protected:
    void SetUp() override
    {
        ShaderEffectTest::SetUp();
        mOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(mFolder.Path());
    }
    void TearDown() override
    {
        std::filesystem::current_path(mOldFolder);
        ShaderEffectTest::TearDown();
    }

    TempFolder mFolder;
    std::filesystem::path mOldFolder;
};

TEST_F(ShaderSourceTest, LoadingReadsThePropertiesFolderAndRetriesAMissingFile)
{
    // A missing file yields no effect and empty text.
    EXPECT_EQ(LoadShaderEffect(*mRenderer, "late"), nullptr);
    EXPECT_EQ(GetShaderSource("late.hlsl"), "");
    mFolder.WriteFile("properties/late.hlsl", ShaderFixture("amount.hlsl"));
    // The file written after the failed read is found now, so the miss was not kept.
    EXPECT_EQ(GetShaderSource("late.hlsl"), ShaderFixture("amount.hlsl"));

    std::unique_ptr<ShaderEffect> effect(LoadShaderEffect(*mRenderer, "late"));
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetPixelShader(), nullptr);
    // The text is kept: a changed file is not read again.
    mFolder.WriteFile("properties/late.hlsl", "changed");
    EXPECT_EQ(GetShaderSource("late.hlsl"), ShaderFixture("amount.hlsl"));
}

TEST_F(ShaderSourceTest, LongLinesArriveWhole)
{
    // One comment line of 1503 characters plus its newline must come back unbroken.
    const std::string longLine = "// " + std::string(1500, 'x') + "\n";
    mFolder.WriteFile("properties/long.hlsl", longLine + "float4 PS() : COLOR { return 1; }\n");
    EXPECT_EQ(GetShaderSource("long.hlsl"), longLine + "float4 PS() : COLOR { return 1; }\n");
}

TEST_F(ShaderSourceTest, NothingLoadsWithoutShaderSupport)
{
    mFolder.WriteFile("properties/supported.hlsl", ShaderFixture("amount.hlsl"));
    // The flag is set back to true after the check, so later tests run with shaders available.
    gShadersAvailable = false;
    EXPECT_EQ(LoadShaderEffect(*mRenderer, "supported"), nullptr);
    gShadersAvailable = true;
}

} // namespace
