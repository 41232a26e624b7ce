#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The user's settings, kept as the desktop the program was written for kept
// them under its current-user root: values of two types (32-bit numbers and
// 8-bit strings) named within keys such as "SOFTWARE\Kovatro\Plenova". Key
// paths and value names compare without regard to case; trailing
// backslashes of a key are ignored. A value name holding a backslash names a
// sub-key and a value: ("K", "Vero3D\RuntimeError") is "RuntimeError" in
// "K\Vero3D". An empty key gives no access: nothing is read or written.
//
// Everything lives in one text file in the folder given (created on the
// first write). Each write rewrites it atomically; a file that cannot be read
// or is damaged reads as no values and is replaced at the next write. Safe
// to use from several threads and several stores at once.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.txt";

    explicit SettingsStore(std::filesystem::path folder);

    // False when the value is missing or of the other type.
    bool ReadDWord(std::string_view key, std::string_view name, uint32_t& value) const;
    bool ReadString(std::string_view key, std::string_view name, std::string& value) const;

    // False when the value could not be stored.
    bool WriteDWord(std::string_view key, std::string_view name, uint32_t value);
    bool WriteString(std::string_view key, std::string_view name, std::string_view value);

    std::filesystem::path FilePath() const { return mFolder / kFileName; }

private:
    std::filesystem::path mFolder;
};

} // namespace platform
