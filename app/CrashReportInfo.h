#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What the crash report takes from the application. The crashing process
// cannot ask the application anything, so this is captured beforehand and
// handed to the report helper along with the crash record.
struct CrashReportInfo {
    bool hasApplication = false;
    std::string productName;
    std::string productVersion;
    std::string infoText;      // lines of application information, each ended by "\r\n"
    // The tick count when the application was made: its "Time Loaded" line is
    // told again for the moment of the crash.
    std::optional<uint32_t> constructTick;
    std::string reportServer;  // empty: the report cannot be sent
    std::string demoFileName;  // a file to attach to the upload, when not empty
    std::map<std::string, std::string> extraFields; // further upload fields, by name

    // A length-prefixed text form that holds any bytes.
    std::string Serialize() const;
    // False when the text is not a whole serialized form.
    static bool Deserialize(std::string_view text, CrashReportInfo& info);
};

// "Time Loaded: hh:mm:ss\r\n" for the time the application has been running.
std::string TimeLoadedLine(uint32_t milliseconds);
// The lines with their "Time Loaded" line, if any, telling the given time.
std::string WithTimeLoaded(std::string_view infoText, uint32_t milliseconds);
