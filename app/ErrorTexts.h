#pragma once

#include <cstdint>
#include <string>

// Readable text for a renderer or sound device result code; a code without a
// text gives the code in lower-case hexadecimal.
std::string GetDirectXErrorString(uint32_t resultCode);
