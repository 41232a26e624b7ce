#pragma once

#include <cstdint>
#include <vector>

// A growable block of bytes that owns its contents (the file attached to a
// crash-report upload). Its length is kept in bits.
class Buffer {
public:
    virtual ~Buffer() = default;

    void Clear();
    // Replaces the contents with a copy of the bytes.
    void SetData(const void* bytes, int count);
    // Null while the buffer is empty.
    const uint8_t* GetDataPtr() const;
    int GetDataLen() const { return (mBitLength + 7) / 8; }

private:
    std::vector<uint8_t> mData;
    int mBitLength = 0;
};
