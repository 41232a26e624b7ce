#include "app/ZanduAppBase.h"

#include "platform/SingleInstance.h"
#include "platform/Window.h"

void ZanduAppBase::ClaimSingleInstance()
{
    mSingleInstance = std::make_unique<platform::SingleInstance>(mProductName);
    // A second instance has already asked the first to come forward.
    if (mSingleInstance->Acquire() == platform::SingleInstance::Claim::Second)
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
    if (mMainWindow->IsMinimised())
        mMainWindow->Restore();
    mMainWindow->Raise();
}
