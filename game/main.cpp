#include "app/CrashHandler.h"
#include "game/MyGameApp.h"
#include "game/menus/MenuScreens.h"
#include "platform/CloseSignals.h"
#include "platform/PipeSignal.h"

#include <memory>

// The program's contract with the framework: make the application, start it
// up, run it until it shuts down, and let it go. Fatal start-up errors end
// the process from inside with their own exit codes; a run that shut down
// because it cannot go on ends with the application's. A crashed run starts
// this program again as its report helper, which is answered first. From the
// start, SIGTERM, SIGINT and SIGHUP ask for the orderly shut-down, and a
// reader of its output that has gone never ends the run.
int main(int argc, char** argv)
{
    platform::IgnorePipeSignal();
    int helperExitCode = 0;
    if (CrashHandler::RunHelperIfAsked(argc, argv, helperExitCode))
        return helperExitCode;
    platform::InstallCloseSignals();
    CrashHandler::Install();

    InstallMenuScreens();
    auto app = std::make_unique<MyGameApp>();
    app->Init();
    app->Start();
    const int exitCode = app->mExitCode;
    app.reset();
    return exitCode;
}
