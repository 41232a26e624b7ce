/*
 * Makes the three service stalls. Each constructor adds an animated figure to the stall's layer.
 * The drink stand and judging booth add a problem flag to their panels. Only the booth keeps a
 * handle to its figure, which it uses to start the judging.
 */
#include "simulation/ServiceStalls.h"

#include "simulation/OrderProblems.h"

namespace {

// The stall's animated figure, a child of its self sprite.
Handle<Widget> AddFigure(Animator& stall, const char* scriptName)
{
    auto* figure = new AnimationWidget(scriptName, 0, 0, true);
    const Handle<Widget> handle = figure->GetHandle();
    // With no layer the figure is deleted and never shown; the handle was taken before that.
    if (Widget* layer = stall.GetLayer())
        layer->AddChild(figure);
    else
        delete figure;
    return handle;
}

} // namespace

DrinkStand::DrinkStand() : Stall(FixedStallName(StallFamily::DrinkStand))
{
    AddFigure(*this, "drink_worker");
}

void DrinkStand::FillInfo(Animator& panel)
{
    Stall::FillInfo(panel);
    // The flag is "1" when delivering drinks has any problem.
    panel.SetVariable("cannot-deliver-drinks", GetDeliverDrinksProblems().empty() ? "0" : "1");
}

JudgingBooth::JudgingBooth() : Stall(FixedStallName(StallFamily::JudgingBooth))
{
    SetRefreshOnAnyChange();
    mJudge = AddFigure(*this, "judge");
}

void JudgingBooth::PlayJudgeStart()
{
    // The figure goes when its script ends; a gone figure plays nothing.
    auto* judge = dynamic_cast<AnimationWidget*>(mJudge.Get());
    // The cast gives null when the handle no longer leads to an animation widget, and a figure
    // with no parent is skipped.
    if (judge != nullptr && judge->mParent != nullptr)
        judge->StartScriptByName("judge_start");
}

void JudgingBooth::FillInfo(Animator& panel)
{
    Stall::FillInfo(panel);
    // Judging is checked against the booth's upgrade index, the ranking it gives.
    panel.SetVariable("cannot-judge", GetJudgeProblems(GetUpgradeIndex()).empty() ? "0" : "1");
}

Band::Band() : Stall(FixedStallName(StallFamily::Band))
{
    AddFigure(*this, "band");
}
