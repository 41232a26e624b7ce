#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program with these arguments (the first names the program, looked
// up in PATH) without a shell; true when it started.
using SpawnFunction = std::function<bool(const std::vector<std::string>& arguments)>;

// The default: posix_spawnp, as SpawnAttributes has it, the child reaped in
// the background.
bool SpawnDetached(const std::vector<std::string>& arguments);

// Hands a web address to the desktop's browser through xdg-open. Only
// "http://" and "https://" addresses with something after the scheme are
// opened; any control character refuses the address. True when the opener
// started (whether the browser shows the page is known only later).
bool OpenUrl(std::string_view url, const SpawnFunction& spawn = SpawnDetached);

// Opens an existing regular file (a page the program wrote) as a file:// URL.
bool OpenLocalFile(const std::filesystem::path& file, const SpawnFunction& spawn = SpawnDetached);

} // namespace platform
