/*
 * Every caller gets the same content-problem log, made on the first call.
 */
#include "resources/ContentProblems.h"

#include "platform/NeverDestroyed.h"

ProblemLog& ContentProblems()
{
    static platform::NeverDestroyed<ProblemLog> log(true);
    return *log;
}
