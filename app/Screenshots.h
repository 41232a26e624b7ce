#pragma once

#include <string>

class D3DInterface;

// Developer screenshots: the draw buffer saved as numbered PNG files.

// The folder in the working folder that screenshots go to.
inline constexpr const char* kScreenshotFolder = "_screenshots";

// One more than the highest n of the files "image<n>.png" in the folder; 1
// when there is none. Other names are ignored.
int NextScreenshotNumber(const std::string& folder);

// Saves what the draw buffer holds as folder + "/image<n>.png" with the next
// number, creating the folder when needed. Nothing happens without a
// renderer. Returns the file written, empty when none was. The caller clears
// its update backlog afterwards, so the time spent here causes no catch-up
// steps.
std::string SaveScreenshot(D3DInterface* renderer, const std::string& folder = kScreenshotFolder);
