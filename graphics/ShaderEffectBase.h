#pragma once

#include "platform/RenderDevice.h"

// What the renderer needs of a shader effect: switch the device to the
// effect's programs, hand it the projection of the render target, and drop
// its device objects when the device goes (they are rebuilt on next use).
class ShaderEffectBase {
public:
    virtual ~ShaderEffectBase() = default;

    virtual void Apply(platform::RenderDevice& device) = 0;
    virtual void SetProjectionMatrix(const platform::DeviceMatrix& projection) = 0;
    virtual void ReleaseDeviceObjects() = 0;
};
