#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// One temporary file per fuzzing process that each input is written to, for
// readers that take a file name. Removed when the process ends normally.
class FuzzInputFile {
public:
    FuzzInputFile()
        : mPath((std::filesystem::temp_directory_path() / ("plenova-fuzz-" + std::to_string(std::random_device{}())))
                    .string())
    {
    }
    ~FuzzInputFile()
    {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }

    const std::string& Write(const std::uint8_t* data, std::size_t size)
    {
        std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return mPath;
    }

private:
    std::string mPath;
};
