/*
 * Caches shader file texts by name under one mutex, reading each through the pack file on its
 * first request that finds it empty.
 */
#include "graphics/ShaderEffectSource.h"

#include "resources/PakClient.h"

#include <map>
#include <mutex>

namespace {

constexpr int kLineBufferSize = 512;

std::mutex gShaderSourceLock;
std::map<std::string, std::string> gShaderSources;

std::string ReadShaderFile(const std::string& fileName)
{
    std::string text;
    PakFile* file = PakFOpen("properties/" + fileName, "r");
    if (!file)
        return text;
    char line[kLineBufferSize];
    while (PakFGetS(line, kLineBufferSize, file))
        text += line;
    PakFClose(file);
    return text;
}

} // namespace

std::string GetShaderSource(const std::string& fileName)
{
    std::lock_guard lock(gShaderSourceLock);
    // operator[] leaves an empty entry after a failed read, so the test below retries on the next
    // request.
    std::string& text = gShaderSources[fileName];
    if (text.empty())
        text = ReadShaderFile(fileName);
    return text;
}
