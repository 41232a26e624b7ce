#include "app/ErrorFile.h"

#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

ErrorFile::ErrorFile(std::string path)
    : mPath(std::move(path))
{
}

void ErrorFile::Write(const std::string& message)
{
    std::lock_guard lock(mLock);
    std::FILE* file = std::fopen(mPath.c_str(), mStarted ? "a+" : "w");
    if (file == nullptr)
        return;
    mStarted = true;
    const std::time_t now = std::time(nullptr);
    char timeOfDay[16] = "00:00:00";
    if (const std::tm* local = std::localtime(&now))
        std::strftime(timeOfDay, sizeof(timeOfDay), "%H:%M:%S", local);
    std::fprintf(file, "%s %s %u\n", message.c_str(), timeOfDay, platform::GetClock().TickCount());
    std::fclose(file);
}

void LogError(const std::string& message)
{
    static ErrorFile file("ScrError.txt");
    file.Write(message);
}
