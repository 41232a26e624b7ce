/*
 * Keeps the application to one instance. ClaimSingleInstance acquires a claim under mProductName;
 * only a first instance owns the data folder, and a second one exits at once. On each timer tick
 * the first instance checks for a come-forward request and brings its window to the front.
 */
#include "app/ZanduAppBase.h"

#include "platform/SingleInstance.h"
#include "platform/Window.h"

void ZanduAppBase::ClaimSingleInstance()
{
    mSingleInstance = std::make_unique<platform::SingleInstance>(mProductName);
    const platform::SingleInstance::Claim claim = mSingleInstance->Acquire();
    mOwnsDataFolder = claim != platform::SingleInstance::Claim::Second;
    // A second instance has already asked the first to come forward.
    if (claim == platform::SingleInstance::Claim::Second)
        NotifyRunningInstance();
}

void ZanduAppBase::NotifyRunningInstance()
{
    DoExit(0);
}

void ZanduAppBase::CheckComeForwardRequest()
{
    if (mSingleInstance && mSingleInstance->TakeComeForwardRequest())
        BringToFront();
}

void ZanduAppBase::BringToFront()
{
    if (!mMainWindow)
        return;
    // A minimised window is restored before it is raised.
    if (mMainWindow->IsMinimised())
        mMainWindow->Restore();
    mMainWindow->Raise();
}
