#include "platform/OpenUrl.h"

#include "platform/SpawnAttributes.h"
#include "platform/Thread.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr const char* kOpener = "xdg-open";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i])
            return false;
    }
    return true;
}

bool IsWebAddress(std::string_view url)
{
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithIgnoringCase(url, scheme))
            return url.size() > scheme.size();
    }
    return false;
}

// Rejects bytes below 0x20 and DEL; bytes of 0x80 and above pass, so UTF-8 in an address is kept.
bool HasControlCharacter(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

bool IsUnreservedInPath(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

std::string FileUrl(const std::filesystem::path& absolutePath)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : absolutePath.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreservedInPath(byte)) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
    return url;
}

} // namespace

bool SpawnDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    // The pointers stay valid for the whole spawn because the strings belong to arguments, which
    // outlives this call; argv must end with the null that posix_spawnp expects.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const SpawnAttributes attributes;
    if (posix_spawnp(&child, argv[0], nullptr, attributes.Get(), argv.data(), environ) != 0)
        return false;
    // The opener may wait for the browser; reap it without holding anyone up.
    StartThread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

bool OpenUrl(std::string_view url, const SpawnFunction& spawn)
{
    if (!IsWebAddress(url) || HasControlCharacter(url))
        return false;
    return spawn({kOpener, std::string(url)});
}

bool OpenLocalFile(const std::filesystem::path& file, const SpawnFunction& spawn)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error)
        return false;
    // lexically_normal drops "." and ".." parts, so the URL names the file directly.
    return spawn({kOpener, FileUrl(absolute.lexically_normal())});
}

} // namespace platform
