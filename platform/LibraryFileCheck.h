#pragma once

#include <string>

namespace platform {

// Whether the file is a shared library of this machine's kind that was never
// written whole: it ends before its headers, its section table or the bytes
// a loadable segment maps from it, or it has its full size but its bytes
// stop (the rest all zero, as a copy that reserved the space and stopped
// leaves) before the end of a table the loader reads: the dynamic section
// and the symbol, string and relocation tables it points at. The dynamic
// loader takes such a file as it is and dies on the missing pages or the
// blank tables, so it must be refused before it gets there.
bool IsIncompleteLibraryFile(const std::string& path);

} // namespace platform
