/*
 * Sends every script problem to one process-wide ProblemLog, which also holds the optional
 * observer. Also formats the interpreter's current command and script for messages.
 */
#include "animation/ScriptProblems.h"

#include <utility>

#include "animation/Animator.h"
#include "app/ProblemLog.h"
#include "app/StringUtils.h"
#include "platform/NeverDestroyed.h"

namespace {

ProblemLog& ScriptProblemLog()
{
    static platform::NeverDestroyed<ProblemLog> log;
    return *log;
}

} // namespace

void ReportScriptProblem(const std::string& message)
{
    ScriptProblemLog().Report(message);
}

void SetScriptProblemObserver(std::function<void(const std::string&)> observer)
{
    ScriptProblemLog().SetObserver(std::move(observer));
}

std::string DescribeScriptPlace(const Animator& animator)
{
    const AnimationCommand* command = animator.GetCurrentCommand();
    const ScriptRef& script = animator.GetCurrentScript();
    // A missing command or script shows as an empty name, for example ("" in script "").
    return StrFormat("(\"%s\" in script \"%s\")", command ? command->mName.c_str() : "",
                     script ? script->mName.c_str() : "");
}
