/*
 * Keeps a serialized snapshot of the application's details and the report server as the crash
 * handlers' appendix, and runs the restarted helper that turns a crash record into a report.
 * Install, SetApplication and SetReportServer each rebuild the appendix from the two globals
 * below. In the helper, the record read from the inherited descriptor is parsed, its appendix is
 * turned back into CrashReportInfo, and the report is built, copied, completed from map files,
 * saved and shown.
 */
#include "app/CrashHandler.h"

#include "app/CrashReport.h"
#include "app/CrashReportDialogs.h"
#include "app/CrashReportInfo.h"
#include "app/CrashReportMapFile.h"
#include "app/ZanduAppBase.h"
#include "platform/Clipboard.h"
#include "platform/CrashRecord.h"
#include "platform/CrashSignals.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Video.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// Read only when the appendix is rebuilt, so a change to the application's fields reaches a report
// only after UpdateApplicationInfo.
ZanduAppBase* gCrashApp = nullptr;
std::string gReportServer;

CrashReportInfo CollectApplicationInfo()
{
    CrashReportInfo info;
    info.reportServer = gReportServer;
    if (gCrashApp) {
        info.hasApplication = true;
        info.productName = gCrashApp->mProductName;
        info.productVersion = gCrashApp->mProductVersion;
        info.infoText = gCrashApp->GetCrashInfoText();
        info.constructTick = gCrashApp->mConstructTime;
    }
    return info;
}

std::string ProgramPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed lookup gives an empty path, which makes Install return false.
    return error ? std::string() : path.string();
}

// Clipboard text lives as long as the process that set it: the helper's,
// which stays while its boxes are up.
void CopyToClipboard(const std::string& text)
{
    // The helper is a process of its own, so it needs video before it can set the clipboard;
    // without video the copy is skipped.
    if (platform::StartVideo(platform::VideoMode::Automatic))
        platform::SetClipboardText(text);
}

// A file that cannot be written (a link among them) is skipped: the report
// is still shown. It tells much of the machine, so it is the user's alone.
void WriteCrashFile(const std::string& text)
{
    platform::WritePrivateFile(CrashHandler::kCrashFileName, text + "\r\n", false);
}

} // namespace

bool CrashHandler::Install()
{
    const std::string program = ProgramPath();
    if (program.empty() || !platform::InstallCrashSignals(program, kHelperFlag))
        return false;
    UpdateApplicationInfo();
    return true;
}

void CrashHandler::Uninstall()
{
    platform::UninstallCrashSignals();
}

void CrashHandler::SetApplication(ZanduAppBase* app)
{
    gCrashApp = app;
    UpdateApplicationInfo();
}

void CrashHandler::UpdateApplicationInfo()
{
    platform::SetCrashAppendix(CollectApplicationInfo().Serialize());
}

void CrashHandler::SetReportServer(const std::string& server)
{
    gReportServer = server;
    UpdateApplicationInfo();
}

void CrashHandler::ReadReportServer(const platform::SettingsStore& settings, const std::string& key)
{
    std::string server;
    settings.ReadString(key, kReportServerSetting, server);
    SetReportServer(server);
}

bool CrashHandler::RunHelperIfAsked(int argc, char** argv, int& exitCode)
{
    // Exactly two arguments must follow the program, the flag first; a record that cannot be read
    // ends the helper with code 1.
    if (argc != 3 || std::string_view(argv[1]) != kHelperFlag)
        return false;
    std::string record;
    exitCode = platform::ReadInheritedCrashRecord(argv[2], record) ? RunReportHelper(record) : 1;
    return true;
}

int CrashHandler::RunReportHelper(const std::string& record)
{
    platform::CrashRecord crash;
    if (!platform::ParseCrashRecord(record, crash))
        return 1;
    CrashReportInfo info;
    CrashReportInfo::Deserialize(crash.appendix, info);
    CrashReport report = BuildCrashReport(crash, info, platform::DescribeSystem());
    // The clipboard copy is taken before ResolveMapFileSymbols sees the text, so it holds the
    // report as BuildCrashReport made it.
    if (info.hasApplication)
        CopyToClipboard(report.text);
    ResolveMapFileSymbols(report.text, ".");
    WriteCrashFile(report.text);
    ShowCrashReportDialogs(report, info);
    return 0;
}
