#include "animation/ScriptProblems.h"

#include <set>
#include <utility>

#include "animation/Animator.h"
#include "app/Log.h"
#include "app/StringUtils.h"

namespace {

// Enough to tell every fault of a content set once, without letting a
// script that makes up new names grow the set without end.
constexpr std::size_t kMaxRemembered = 1000;

std::set<std::string> gReported;
std::function<void(const std::string&)> gObserver;

} // namespace

void ReportScriptProblem(const std::string& message)
{
    if (gReported.count(message) != 0 || gReported.size() >= kMaxRemembered)
        return;
    gReported.insert(message);
    LogMessage(message, true);
    if (gObserver)
        gObserver(message);
}

void SetScriptProblemObserver(std::function<void(const std::string&)> observer)
{
    gObserver = std::move(observer);
}

std::string DescribeScriptPlace(const Animator& animator)
{
    const AnimationCommand* command = animator.GetCurrentCommand();
    const ScriptRef& script = animator.GetCurrentScript();
    return StrFormat("(\"%s\" in script \"%s\")", command ? command->mName.c_str() : "",
                     script ? script->mName.c_str() : "");
}
