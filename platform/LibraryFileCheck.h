#pragma once

#include <string>

namespace platform {

// Whether the file is a shared library of this machine's kind that ends
// before its headers, its section table or the bytes a loadable segment maps
// from it. The dynamic loader maps such a file as it is and dies at the first
// page past its end, so it must be refused before it gets there.
bool IsCutShortLibraryFile(const std::string& path);

} // namespace platform
