#pragma once

// What the whole-frame benchmarks share: running the sides as programs of
// their own, reading the frames they counted, and summing the runs up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace frame_runs {

struct RunResult {
    bool ok = false;
    double framesPerSecond = 0;
    double processorMsPerFrame = 0;   // 0: not known
    std::string renderer;             // as the side named it ("renderer NAME"), if it did
};

inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a command and hands each line of its output to `line`.
template <typename LineHandler>
bool RunCommand(const std::string& command, LineHandler line)
{
    FILE* output = popen((command + " 2>&1").c_str(), "r");
    if (!output)
        return false;
    char text[4096];
    while (std::fgets(text, sizeof text, output))
        line(text);
    return pclose(output) != -1;
}

// The sides print "frames F seconds T cpu C" (C: processor seconds of all
// the program's threads), and may name their renderer ("renderer NAME");
// the rest of what they print is shown only when the frames are missing.
inline RunResult RunCountingProgram(const std::string& command)
{
    RunResult result;
    std::string rest;
    RunCommand(command, [&](const char* line) {
        int frames = 0;
        double seconds = 0;
        double processorSeconds = 0;
        char renderer[64] = {};
        if (std::sscanf(line, "renderer %63s", renderer) == 1) {
            result.renderer = renderer;
        } else if (std::sscanf(line, "frames %d seconds %lf cpu %lf", &frames, &seconds, &processorSeconds) == 3 &&
            seconds > 0 && frames > 0) {
            result.ok = true;
            result.framesPerSecond = frames / seconds;
            result.processorMsPerFrame = 1000 * processorSeconds / frames;
        } else {
            rest += line;
        }
    });
    if (!result.ok)
        std::fputs(rest.c_str(), stderr);
    return result;
}

// A side's measured run: frames drawn as fast as they come for that long
// (drawFrame tells whether it presented one), then the line the runner
// reads. Gives the frames presented. Never inlined, so that a profiler can
// count the measured frames alone (callgrind --toggle-collect=*CountFrames*).
template <typename DrawFrame>
[[gnu::noinline]] int CountFrames(DrawFrame drawFrame, double seconds)
{
    int presented = 0;
    const std::clock_t processorStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        presented += drawFrame() ? 1 : 0;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < seconds);
    std::printf("frames %d seconds %.3f cpu %.3f\n", presented, elapsed,
                double(std::clock() - processorStart) / CLOCKS_PER_SEC);
    return presented;
}

inline std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The runs of one side.
struct Side {
    const char* name;
    std::vector<double> rates;
    std::vector<double> processorMsPerFrame;
    bool missing = false;

    void Add(const RunResult& result)
    {
        rates.push_back(result.framesPerSecond);
        if (result.processorMsPerFrame > 0)
            processorMsPerFrame.push_back(result.processorMsPerFrame);
    }
    double Min() const { return rates.empty() ? 0 : *std::min_element(rates.begin(), rates.end()); }
    double MedianRate() const { return Median(rates); }
    double MedianProcessorMs() const { return Median(processorMsPerFrame); }
};

inline void PrintSide(const Side& side)
{
    std::printf("  %-12s", side.name);
    for (double rate : side.rates)
        std::printf(" %7.1f", rate);
    if (side.rates.empty()) {
        std::printf("  (not run)\n");
        return;
    }
    std::printf("   min %7.1f  median %7.1f", side.Min(), side.MedianRate());
    if (!side.processorMsPerFrame.empty())
        std::printf("   processor %6.2f ms a frame", side.MedianProcessorMs());
    std::printf("\n");
}

// a / b with two decimals, "n/a" without both.
inline std::string RatioText(double a, double b)
{
    if (a <= 0 || b <= 0)
        return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

} // namespace frame_runs
