#include "app/ZanduAppBase.h"

#include <memory>

// The program's contract with the framework: make the application, start it
// up, run it until it shuts down, and let it go. Fatal start-up errors end
// the process from inside with their own exit codes.
int main()
{
    auto app = std::make_unique<ZanduAppBase>();
    app->Init();
    app->Start();
    app.reset();
    return 0;
}
