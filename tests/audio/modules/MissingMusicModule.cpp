// Starts a music interface on a module that is not there: the program must
// tell the user and end with exit code 1 before this returns.
#include "audio/BassMusicInterface.h"

int main()
{
    BassMusicInterface music("/nonexistent/bass.so", 1.0);
    return 3;
}
