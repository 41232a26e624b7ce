#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The initialisers of the global declarations in preprocessed HLSL, by the
// declared name, as floats in source order. The SPIR-V route drops them, yet
// a shader's constants start from them. Only literal initialisers count
// (numbers, true and false, type constructors, braces); a declaration whose
// initialiser computes anything is left out rather than guessed.
std::map<std::string, std::vector<float>> ReadConstantDefaults(std::string_view preprocessedSource);

} // namespace platform
