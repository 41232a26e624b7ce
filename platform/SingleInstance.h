#pragma once

#include <string>
#include <vector>

namespace platform {

// Lets one instance of the program run per user. The first instance holds a
// lock file in the user's runtime folder and listens on a local socket
// beside it; a later one finds the lock taken, asks the first through the
// socket to come forward, and learns that it is second. Connections from
// another user are refused on both sides.
//
// The runtime folder is $XDG_RUNTIME_DIR when that is a folder we may write
// in, else "<name>-<uid>" in $TMPDIR (else /tmp), created private to the user
// and refused when another user owns it. Files are named after the instance
// name.
class SingleInstance {
public:
    enum class Claim {
        First,       // this process runs; it hears later instances
        Second,      // another instance runs and was asked to come forward
        Unavailable, // no lock could be had (no usable runtime folder); run anyway
    };

    explicit SingleInstance(std::string name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Claim Acquire();

    // For the first instance, polled from the main loop: true when at least
    // one later instance asked it to come forward since the last call.
    // Never blocks.
    bool TakeComeForwardRequest();

    // Where the socket lives (empty until Acquire found the runtime folder).
    const std::string& SocketPath() const { return mSocketPath; }

    // The request a later instance sends.
    static constexpr const char* kComeForward = "come-forward\n";

private:
    struct Connection {
        int fd;
        std::string received;
    };

    void Listen();
    void AcceptConnections();

    std::string mName;
    std::string mSocketPath;
    int mLockFd = -1;
    int mListenFd = -1;
    std::vector<Connection> mConnections;
};

} // namespace platform
