#pragma once

#include <functional>
#include <string>

class Animator;

// Faults in script data (an unknown command, a name that finds nothing, a
// missing sound or script) are logged, each distinct text once, and the
// script goes on without the command.
void ReportScriptProblem(const std::string& message);

// Also hands every report that is logged to the observer; an empty function
// removes it. For tests and tools.
void SetScriptProblemObserver(std::function<void(const std::string&)> observer);

// Where the interpreter is, as reports name it: ("command" in script "name").
std::string DescribeScriptPlace(const Animator& animator);
