#pragma once

#include <map>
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
    std::string reportServer;  // empty: the report cannot be sent
    std::string demoFileName;  // a file to attach to the upload, when not empty
    std::map<std::string, std::string> extraFields; // further upload fields, by name

    // A length-prefixed text form that holds any bytes.
    std::string Serialize() const;
    // False when the text is not a whole serialized form.
    static bool Deserialize(std::string_view text, CrashReportInfo& info);
};
