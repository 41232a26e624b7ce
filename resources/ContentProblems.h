#pragma once

#include "app/ProblemLog.h"

// Damaged or missing content the program goes on without (a pack that the
// folder stands in for, an image, a sound, a song, a font descriptor): each
// message names the file and what is wrong, is logged once and also goes to
// the debug output. Much of it is met while loading, before the log opens;
// the application logs it again once it has (ProblemLog::LogReported).
ProblemLog& ContentProblems();
