#pragma once

// An object holding device objects of its own (a system font's glyph
// textures) that it drops when the device goes and rebuilds on next use.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;

    virtual void ReleaseDeviceObjects() = 0;
};
