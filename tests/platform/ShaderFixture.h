#pragma once

#include "tests/support/TempFolder.h"

#include <string>

// The text of a shader source under tests/fixtures/shaders.
inline std::string ShaderFixture(const std::string& name)
{
    return testing_support::TempFolder::ReadFile(testing_support::FixturePath("shaders/" + name));
}
