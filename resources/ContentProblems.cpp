#include "resources/ContentProblems.h"

ProblemLog& ContentProblems()
{
    static ProblemLog log(true);
    return log;
}
