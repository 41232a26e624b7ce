#pragma once

#include <cstdlib>

// The machine's load over the last minute, printed beside every figure: a
// figure taken with the load at 2 or more says little.
inline double LoadAverage()
{
    double load[1] = {-1};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}
