#pragma once

// The tests give each benchmark a short run, its figures not judged, to show
// that it still runs; they say so through PLENOVA_BENCH_SHORT_RUN. A short
// run fails when our own side cannot run or measures nothing. A peer or
// anchor that gives no figure in it, as one may on a busy machine (a report
// that comes late, a window that opens late), is said and not failed; in a
// real run it fails the run, since there is no comparison without it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline bool IsShortRun()
{
    const char* value = std::getenv("PLENOVA_BENCH_SHORT_RUN");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Whether the missing figure of that peer fails the run; said either way.
inline bool PeerWithoutFigureFails(const char* peer)
{
    if (!IsShortRun()) {
        std::fprintf(stderr, "%s gave no figure: there is nothing to compare with\n", peer);
        return true;
    }
    std::fprintf(stderr, "%s gave no figure; a short run goes on without it\n", peer);
    return false;
}
