/*
 * Manages two HLSL-compiled stages as one linked device program and tracks which effect is current
 * on the device. Stages are compiled at construction or on the first Create; Create links the
 * program once a device exists, Apply makes it current and replays the stages' constants, and
 * Release drops the program so a later Apply rebuilds it from the kept code.
 */
#include "graphics/ShaderEffect.h"

#include "graphics/D3DInterface.h"
#include "graphics/ShaderEffectSource.h"
#include "platform/MessageBox.h"

ShaderEffect* gCurrentShaderEffect = nullptr;

namespace {

bool HasEntryPoint(const std::string& source, const char* marker)
{
    return source.find(marker) != std::string::npos;
}

const std::string& CodeOf(const ShaderStage* stage)
{
    // Function-local static so the returned reference outlives the call; the link gets this empty
    // text for a missing or codeless stage.
    static const std::string kDeviceOwnStage;
    return stage && stage->HasCode() ? stage->GetCode() : kDeviceOwnStage;
}

} // namespace

ShaderEffect::ShaderEffect(D3DInterface& renderer, const std::string& pixelSource, const std::string& vertexSource,
                           Compile when)
    : mRenderer(renderer), mPixelSource(pixelSource), mVertexSource(vertexSource)
{
    // Compiling runs before the renderer lock is taken, so the lock is not held while the compiler
    // works; with OnFirstUse, Create compiles later.
    if (when == Compile::Now)
        CompileStages();
    RendererLock lock(mRenderer);
    // Registered before Create so the renderer can release this effect's device objects along with
    // the device.
    mRenderer.RegisterShaderEffect(this);
    if (when == Compile::Now)
        Create();
}

void ShaderEffect::CompileStages()
{
    if (mCompiled)
        return;
    mCompiled = true;
    if (HasEntryPoint(mPixelSource, " PS("))
        mPixelShader = std::make_unique<PixelShader>(mRenderer, mPixelSource);
    if (HasEntryPoint(mVertexSource, " VS("))
        mVertexShader = std::make_unique<VertexShader>(mRenderer, mVertexSource);
    // The stages keep what a rebuild needs; mCompiled stops a second run on the emptied texts.
    mPixelSource.clear();
    mVertexSource.clear();
}

ShaderEffect::~ShaderEffect()
{
    Release();
    RendererLock lock(mRenderer);
    if (gCurrentShaderEffect == this)
        gCurrentShaderEffect = nullptr;
    mRenderer.UnregisterShaderEffect(this);
}

void ShaderEffect::Create()
{
    RendererLock lock(mRenderer);
    platform::RenderDevice* device = mRenderer.GetDevice();
    // Without a device nothing is marked created, so the next Apply tries again.
    if (mCreated || !device)
        return;
    CompileStages();
    // With no lead stage no stage has code, so mProgram stays 0 and every stage is left without a
    // device object.
    if (LeadStage())
        LinkProgram(*device);
    for (ShaderStage* stage : Stages())
        if (stage)
            stage->Create(mProgram);
    // Set even when linking failed, so no new link is tried until Release.
    mCreated = true;
}

void ShaderEffect::LinkProgram(platform::RenderDevice& device)
{
    std::string log;
    mProgram = device.CreateShaderProgram(CodeOf(mVertexShader.get()), CodeOf(mPixelShader.get()), &log);
    if (mProgram != 0)
        return;
    mRenderer.CheckResult(LeadStage()->GetKind().createCheckName,
                          device.IsLost() ? platform::DeviceResult::Lost : platform::DeviceResult::Failed);
    // Stages that do not fit together fail the same way on every device.
    if (!device.IsLost() && !mLinkFailureShown) {
        // The box shows at most once per effect, and not while the device is lost.
        mLinkFailureShown = true;
        platform::ShowMessageBox("Error", log, platform::MessageBoxIcon::Error);
    }
}

void ShaderEffect::Release()
{
    RendererLock lock(mRenderer);
    if (!mCreated)
        return;
    mCreated = false;
    for (ShaderStage* stage : Stages())
        if (stage)
            stage->Release();
    if (platform::RenderDevice* device = mRenderer.GetDevice())
        device->ReleaseShaderProgram(mProgram);
    mProgram = 0;
    if (gCurrentShaderEffect == this)
        gCurrentShaderEffect = nullptr;
}

std::array<ShaderStage*, 2> ShaderEffect::Stages() const
{
    return {mPixelShader.get(), mVertexShader.get()};
}

const ShaderStage* ShaderEffect::LeadStage() const
{
    if (mPixelShader && mPixelShader->HasCode())
        return mPixelShader.get();
    if (mVertexShader && mVertexShader->HasCode())
        return mVertexShader.get();
    return nullptr;
}

void ShaderEffect::Apply()
{
    RendererLock lock(mRenderer);
    Create();
    platform::RenderDevice* device = mRenderer.GetDevice();
    // Returning early when already current skips replaying the stages' constants.
    if (gCurrentShaderEffect == this || !device)
        return;
    const ShaderStage* lead = LeadStage();
    // With no lead stage program 0 is set, the same call ClearCurrent uses to return the device to
    // its own stages.
    const char* checkName = lead ? lead->GetKind().setCheckName : "Disable Pixel Shader";
    // When CheckResult reports true the stages are not applied and this effect does not become
    // current.
    if (mRenderer.CheckResult(checkName, device->SetShaderProgram(mProgram)))
        return;
    for (ShaderStage* stage : Stages())
        if (stage)
            stage->Apply();
    gCurrentShaderEffect = this;
}

void ShaderEffect::Apply(platform::RenderDevice&)
{
    Apply();
}

void ShaderEffect::ClearCurrent(D3DInterface& renderer)
{
    RendererLock lock(renderer);
    platform::RenderDevice* device = renderer.GetDevice();
    if (!gCurrentShaderEffect || !device)
        return;
    const ShaderStage* lead = gCurrentShaderEffect->LeadStage();
    renderer.CheckResult(lead ? lead->GetKind().disableCheckName : "Disable Pixel Shader",
                         device->SetShaderProgram(0));
    gCurrentShaderEffect = nullptr;
}

void ShaderEffect::SetFloat(const std::string& name, float value)
{
    for (ShaderStage* stage : Stages())
        if (stage)
            stage->SetShaderValue(name, &value, sizeof value);
}

void ShaderEffect::SetProjectionMatrix(const platform::DeviceMatrix& projection)
{
    // Only the current effect's vertex stage takes the matrix now; another gets it from
    // VertexShader::Apply when it becomes current.
    if (gCurrentShaderEffect == this && mVertexShader)
        mVertexShader->SetShaderValue("ProjMatrix", projection.m, sizeof projection.m);
}

ShaderEffect* LoadShaderEffect(D3DInterface& renderer, const std::string& name, ShaderEffect::Compile when)
{
    if (!gShadersAvailable)
        return nullptr;
    const std::string source = GetShaderSource(name + ".hlsl");
    if (source.empty())
        return nullptr;
    return new ShaderEffect(renderer, source, source, when);
}
