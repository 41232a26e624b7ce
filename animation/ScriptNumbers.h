#pragma once

#include <optional>
#include <string>
#include <vector>

class Animator;

// How scripts' numbers are read, and the bounds a script's sizes, counts
// and times must keep: scripts are data, and no value in one may exhaust
// memory, overflow a count, hold up a frame or start a wait that never ends.

// The longest time a script may set on a wait, an interval or a change, in
// update steps (close to three hours): far beyond any scene, well within
// what a float counts down one step at a time.
constexpr int kMaxScriptSteps = 1000000;

// A leading whole number as the C library reads one, held to the int range.
int ReadScriptInt(const std::string& text);

// A leading number as the C library reads one. A value that is no finite
// number ("nan", "inf", or past the float range) would stall every motion
// and wait it reached; it reads as 0, reported once as a script problem of
// the command that runs.
float ReadScriptFloat(const Animator& animator, const std::string& text);

// The argument's items as plain decimal numbers (variables substituted),
// each no number reading as 0; a number past the float range is reported
// and reads as 0 too.
std::vector<float> GetParamNumberList(const Animator& animator, const std::string& argument);

// The whole-number argument (its default when absent) when it lies within
// low..high; none when it does not, reported once as a script problem: the
// command is then skipped.
std::optional<int> GetParamIntWithin(const Animator& animator, const char* argument, int defaultValue, int low,
                                     int high);

// Reports, once, that the argument's value is beyond what the command can
// take, so the command is skipped.
void ReportOutOfRange(const Animator& animator, const char* argument);
