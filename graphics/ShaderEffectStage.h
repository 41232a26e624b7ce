#pragma once

#include "platform/RenderDevice.h"
#include "platform/ShaderCompiler.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class D3DInterface;

// What sets the two kinds of stage apart.
struct ShaderStageKind {
    const char* entryPoint;       // "PS" / "VS"
    const char* profile;          // "ps_2_0" / "vs_2_0"
    const char* createCheckName;  // device calls are checked under these names
    const char* setCheckName;
    const char* disableCheckName;
    // Adapts the compiled code to the device; null keeps it as it is.
    std::string (*adaptCode)(const std::string& glsl);
};

// One programmable stage of a shader effect, compiled from the effect's HLSL
// text when it is made. The compiler's text (errors, and warnings too) is
// shown once in a message box; such a stage has no code, and the device's
// own stage of that kind takes its place. The compiled code and its
// constant table do not depend on the device, so they are kept for the
// stage's life.
//
// The stage's device object is the linked program of its effect. Named
// constants set while it has one are remembered and set again, after the
// source's defaults, each time the effect becomes current; releasing the
// device objects forgets them.
class ShaderStage {
public:
    virtual ~ShaderStage() = default;
    ShaderStage(const ShaderStage&) = delete;
    ShaderStage& operator=(const ShaderStage&) = delete;

    bool HasCode() const { return !mCode.empty(); }
    // The GLSL the device links for this stage.
    const std::string& GetCode() const { return mCode; }
    const ShaderStageKind& GetKind() const { return mKind; }
    bool IsCreated() const { return mProgram != 0; }

    // Takes the effect's linked program as this stage's device object.
    void Create(platform::ShaderId program);
    // Forgets the device object and every remembered value.
    void Release();
    // Called once the effect's program is current: resets the constants to
    // the source's defaults, then sets the remembered values again in order.
    virtual void Apply();
    // Sets a named constant from raw float bytes and remembers the value. A
    // name the stage does not declare, or a stage without a device object,
    // changes nothing.
    void SetShaderValue(const std::string& name, const void* bytes, int size);

protected:
    ShaderStage(D3DInterface& renderer, const std::string& source, const ShaderStageKind& kind);

    D3DInterface& mRenderer;

private:
    // A remembered value: the bytes the constant was first set with, at most
    // the constant's own size.
    using ValueBlock = std::vector<uint8_t>;

    const platform::ShaderConstant* FindConstant(const std::string& name) const;
    bool Upload(const platform::ShaderConstant& constant, const ValueBlock& block);
    void ResetToDefaults();
    void CheckConstantResult(const char* operation, bool succeeded);

    ShaderStageKind mKind;
    std::string mCode;
    std::vector<platform::ShaderConstant> mConstants;
    platform::ShaderId mProgram = 0;
    // Keyed by the constant's index in mConstants.
    std::map<size_t, ValueBlock> mRememberedValues;
};

class PixelShader final : public ShaderStage {
public:
    PixelShader(D3DInterface& renderer, const std::string& source);
};

class VertexShader final : public ShaderStage {
public:
    VertexShader(D3DInterface& renderer, const std::string& source);
    // Hands the stage the current target's projection as "ProjMatrix" first.
    void Apply() override;
};
