#pragma once

#include <string>

// The text of a shader source file, "properties/" + file name, read through
// the pack file on first request and kept until exit, so a device rebuild
// recompiles without reading files. Empty when the file cannot be opened; the
// next request then tries again.
std::string GetShaderSource(const std::string& fileName);
