#include "animation/ScriptProblems.h"

#include <utility>

#include "app/ProblemLog.h"

namespace {

ProblemLog& ScriptProblemLog()
{
    static ProblemLog log;
    return log;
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
