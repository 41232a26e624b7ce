#include "app/CrashHandler.h"
#include "game/MyGameApp.h"
#include "game/menus/MenuScreens.h"
#include "platform/CloseSignals.h"

#include <memory>

// The program's contract with the framework: make the application, start it
// up, run it until it shuts down, and let it go. Fatal start-up errors end
// the process from inside with their own exit codes; a run that shut down
// because it cannot go on ends with the application's. A crashed run starts
// this program again as its report helper, which is answered first. From the
// start, SIGTERM and SIGINT ask for the orderly shut-down.
int main(int argc, char** argv)
{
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
