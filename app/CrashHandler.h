#pragma once

#include <string>

class ZanduAppBase;

namespace platform {
class SettingsStore;
}

// The crash reporter. In the program it installs fatal-signal handlers that
// record a crash and start the program again as its report helper:
//     <program> -crashreport <descriptor number>
// The helper (RunHelperIfAsked, called first thing in main) builds the
// report, copies it to the clipboard, saves "crash.txt" in the working
// folder, shows it and, when a report server is set and the user asks for
// it, sends it.
class CrashHandler {
public:
    static constexpr const char* kHelperFlag = "-crashreport";
    // The settings value (under the application's key) naming the report server.
    static constexpr const char* kReportServerSetting = "ReportServer";
    static constexpr const char* kCrashFileName = "crash.txt";

    // False when the handlers could not be installed.
    static bool Install();
    static void Uninstall();

    // The application object in force (null when it goes); its details are
    // taken into the report kept ready for a crash.
    static void SetApplication(ZanduAppBase* app);
    // Takes the application's details again; call after they change.
    static void UpdateApplicationInfo();
    // Empty by default: the report is then shown and saved but never sent.
    static void SetReportServer(const std::string& server);
    static void ReadReportServer(const platform::SettingsStore& settings, const std::string& key);

    // True when the arguments start the report helper; exitCode is then what
    // main returns.
    static bool RunHelperIfAsked(int argc, char** argv, int& exitCode);
    // The helper's work for a crash record; answers the exit code.
    static int RunReportHelper(const std::string& record);
};
