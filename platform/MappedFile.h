#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A whole file mapped read-only into memory. The view stays valid until the
// object goes away; nothing can write through it.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the named file. False when it cannot be opened or mapped, or is
    // empty (there is nothing to map); `error` then says which ("there is no
    // such file", "it is empty", ...).
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();

    const std::uint8_t* Data() const { return mData; }
    std::size_t Size() const { return mSize; }

private:
    const std::uint8_t* mData = nullptr;
    std::size_t mSize = 0;
};

} // namespace platform
