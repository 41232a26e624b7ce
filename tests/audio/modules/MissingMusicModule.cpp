// Starts a music interface on a module that is not there (or at the path
// given): the program must tell the user and end with exit code 1 before this
// returns.
#include "audio/BassMusicInterface.h"

int main(int argumentCount, char** arguments)
{
    BassMusicInterface music(argumentCount > 1 ? arguments[1] : "/nonexistent/bass.so", 1.0);
    return 3;
}
