#pragma once

#include "graphics/ShaderEffectBase.h"
#include "graphics/ShaderEffectStage.h"

#include <array>
#include <memory>
#include <string>

class D3DInterface;

// A pixel and a vertex stage compiled from HLSL text, linked into one device
// program. A text without " PS(" has no pixel stage and one without " VS("
// no vertex stage; the device's own stage of that kind serves instead. The
// effect registers with the renderer, which drops its device objects with the
// device; the next Apply builds them again from the kept code.
//
// An effect may wait to compile its stages until it is first applied, so a
// program that may never draw with it does not pay for the compiler at start;
// until then it has no stages.
class ShaderEffect final : public ShaderEffectBase {
public:
    enum class Compile { Now, OnFirstUse };

    ShaderEffect(D3DInterface& renderer, const std::string& pixelSource, const std::string& vertexSource,
                 Compile when = Compile::Now);
    ~ShaderEffect() override;
    ShaderEffect(const ShaderEffect&) = delete;
    ShaderEffect& operator=(const ShaderEffect&) = delete;

    // Builds the device program once per device.
    void Create();
    void Release();
    // Makes this effect current unless it already is.
    void Apply();
    // Returns the device to its own stages when an effect is current.
    static void ClearCurrent(D3DInterface& renderer);
    // Sets a float constant by name on both stages, where declared.
    void SetFloat(const std::string& name, float value);

    bool IsCreated() const { return mCreated; }
    PixelShader* GetPixelShader() const { return mPixelShader.get(); }
    VertexShader* GetVertexShader() const { return mVertexShader.get(); }

    // --- the renderer's hooks ---
    void Apply(platform::RenderDevice& device) override;
    // Called for the current effect when the render target changes.
    void SetProjectionMatrix(const platform::DeviceMatrix& projection) override;
    void ReleaseDeviceObjects() override { Release(); }

private:
    // Pixel stage first, as the device takes them; either may be null.
    std::array<ShaderStage*, 2> Stages() const;
    // The stage whose names the program's device calls are checked under:
    // the first with code of its own; null when neither has.
    const ShaderStage* LeadStage() const;
    void CompileStages();
    void LinkProgram(platform::RenderDevice& device);

    D3DInterface& mRenderer;
    // The texts, until the stages are compiled from them.
    std::string mPixelSource;
    std::string mVertexSource;
    bool mCompiled = false;
    std::unique_ptr<PixelShader> mPixelShader;
    std::unique_ptr<VertexShader> mVertexShader;
    platform::ShaderId mProgram = 0;
    bool mCreated = false;
    bool mLinkFailureShown = false;
};

// The effect whose program is set on the device now, or null. Read and
// written under the renderer's device lock.
extern ShaderEffect* gCurrentShaderEffect;

// A new effect from "properties/" + name + ".hlsl", both stages from the one
// text; null without shader support or without the text. The caller owns it;
// effects still alive when the renderer goes are deleted by the renderer.
ShaderEffect* LoadShaderEffect(D3DInterface& renderer, const std::string& name,
                               ShaderEffect::Compile when = ShaderEffect::Compile::Now);
