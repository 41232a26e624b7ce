#pragma once

#include <string>

// The testers' game log: one file on the desktop named after the product,
// appended to line by line (opened and closed per line, never emptied).

// Turns logging on or off and chooses the log file: the desktop folder (else
// the fallback folder, a program path) + title + ".log". Nothing is written
// here.
void OpenLogFiles(bool loggingEnabled, const std::string& title, const std::string& fallbackFolder);

// Appends text + "\r\n"; stamped lines begin with "[MM/DD/YY HH:MM:SS] " in
// local time. Does nothing while logging is off; a line that cannot be written
// is dropped. Safe to call from several threads.
void LogMessage(const std::string& text, bool stamped);

void CloseLogFiles();

// An object's address for log lines: upper-case hexadecimal, no prefix, all
// of its digits.
std::string FormatAddress(const void* address);
