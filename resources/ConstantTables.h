#pragma once

#include <string>

#include "graphics/Color.h"
#include "resources/NameTable.h"

// The named tuning numbers and colours read from "constants.xml".
NameTable<int>& IntConstantTable();
NameTable<float>& FloatConstantTable();
NameTable<Color>& ColorConstantTable();

int LookupIntConstant(const std::string& name);
float LookupFloatConstant(const std::string& name);
