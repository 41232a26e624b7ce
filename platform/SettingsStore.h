#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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
// first write). Each write rewrites it atomically, with the folder locked
// against other processes from reading to replacing, and removes temporaries
// that a killed writer left. A damaged file gives every line that can still
// be read (line ends may be CRLF); before it is first written again it is
// kept beside as "settings.txt.damaged" (".damaged1" and so on when that
// exists). A file that is there but cannot be read is never replaced: writes
// then fail. Safe to use from several threads, stores and processes at once.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.txt";

    explicit SettingsStore(std::filesystem::path folder);

    // False when the value is missing or of the other type.
    bool ReadDWord(std::string_view key, std::string_view name, uint32_t& value) const;
    bool ReadString(std::string_view key, std::string_view name, std::string& value) const;

    // False when the value could not be stored; the error, when asked for,
    // then says why (none for an empty key, which gives no access).
    bool WriteDWord(std::string_view key, std::string_view name, uint32_t value, std::error_code* error = nullptr);
    bool WriteString(std::string_view key, std::string_view name, std::string_view value,
                     std::error_code* error = nullptr);

    std::filesystem::path FilePath() const { return mFolder / kFileName; }

private:
    std::filesystem::path mFolder;
};

} // namespace platform
