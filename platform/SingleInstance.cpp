#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

namespace platform {
namespace {

// Later instances that connected but have not finished their request yet.
constexpr size_t kMaxPendingConnections = 8;
// A first instance that is still starting may not listen yet.
constexpr int kConnectAttempts = 20;
constexpr auto kConnectRetryDelay = std::chrono::milliseconds(50);

enum class RequestState { Pending, Complete, Closed };

bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

// A folder of our own under the temporary folder, for desktops without a
// runtime folder; refused when someone else made it first.
std::optional<std::string> PrivateTemporaryFolder(const std::string& name)
{
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = std::string(IsAbsolute(temporary) ? temporary : "/tmp") + "/" + name + "-" +
                               std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        return std::nullopt;
    if ((status.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return std::nullopt;
    return folder;
}

// A runtime folder that is missing, is no folder or is closed to us counts as
// none: the lock must not silently turn off.
bool IsUsableFolder(const char* path)
{
    struct stat status {};
    return IsAbsolute(path) && stat(path, &status) == 0 && S_ISDIR(status.st_mode) &&
           access(path, W_OK | X_OK) == 0;
}

std::optional<std::string> RuntimeFolder(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsUsableFolder(runtime))
        return std::string(runtime);
    return PrivateTemporaryFolder(name);
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == geteuid();
}

int OpenSocket()
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Connects to the first instance, retrying while it may still be starting.
int ConnectToFirst(const sockaddr_un& address)
{
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        const int fd = OpenSocket();
        if (fd < 0)
            return -1;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            return fd;
        const int error = errno;
        close(fd);
        if (error != ENOENT && error != ECONNREFUSED && error != EAGAIN)
            return -1;
        std::this_thread::sleep_for(kConnectRetryDelay);
    }
    return -1;
}

void AskFirstToComeForward(const std::string& socketPath)
{
    sockaddr_un address;
    if (!MakeAddress(socketPath, address))
        return;
    const int fd = ConnectToFirst(address);
    if (fd < 0)
        return;
    if (PeerIsThisUser(fd))
        send(fd, SingleInstance::kComeForward, std::strlen(SingleInstance::kComeForward), MSG_NOSIGNAL);
    close(fd);
}

RequestState ReadRequest(int fd, std::string& received)
{
    const std::string_view expected = SingleInstance::kComeForward;
    char buffer[32];
    const size_t wanted = std::min(sizeof(buffer), expected.size() - received.size());
    const ssize_t count = recv(fd, buffer, wanted, MSG_DONTWAIT);
    if (count < 0)
        return (errno == EAGAIN || errno == EINTR) ? RequestState::Pending : RequestState::Closed;
    if (count == 0)
        return RequestState::Closed;
    received.append(buffer, static_cast<size_t>(count));
    if (!expected.starts_with(received))
        return RequestState::Closed;
    return received.size() == expected.size() ? RequestState::Complete : RequestState::Pending;
}

} // namespace

SingleInstance::SingleInstance(std::string name)
    : mName(std::move(name))
{
}

SingleInstance::~SingleInstance()
{
    for (const Connection& connection : mConnections)
        close(connection.fd);
    if (mListenFd >= 0) {
        close(mListenFd);
        unlink(mSocketPath.c_str()); // still ours: the lock is held until below
    }
    if (mLockFd >= 0)
        close(mLockFd);
}

SingleInstance::Claim SingleInstance::Acquire()
{
    if (mName.empty() || mName.find('/') != std::string::npos)
        return Claim::Unavailable;
    const std::optional<std::string> folder = RuntimeFolder(mName);
    if (!folder)
        return Claim::Unavailable;
    mSocketPath = *folder + "/" + mName + ".sock";
    const std::string lockPath = *folder + "/" + mName + ".lock";
    // Close-on-exec: a program we start (the browser) must not inherit the lock.
    mLockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mLockFd < 0)
        return Claim::Unavailable;
    if (flock(mLockFd, LOCK_EX | LOCK_NB) == 0) {
        Listen();
        return Claim::First;
    }
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(mLockFd);
    mLockFd = -1;
    if (!heldByAnother)
        return Claim::Unavailable;
    AskFirstToComeForward(mSocketPath);
    return Claim::Second;
}

void SingleInstance::Listen()
{
    sockaddr_un address;
    if (!MakeAddress(mSocketPath, address))
        return;
    // Holding the lock makes any socket file left here stale.
    unlink(mSocketPath.c_str());
    mListenFd = OpenSocket();
    if (mListenFd < 0)
        return;
    if (bind(mListenFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(mListenFd, static_cast<int>(kMaxPendingConnections)) != 0) {
        close(mListenFd);
        mListenFd = -1;
    }
}

void SingleInstance::AcceptConnections()
{
    // Asked on every timer tick: a poll that finds nobody waiting is far
    // cheaper than an accept that builds a socket only to drop it.
    pollfd listening{mListenFd, POLLIN, 0};
    if (poll(&listening, 1, 0) <= 0 || !(listening.revents & POLLIN))
        return;
    int fd;
    while ((fd = accept4(mListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0) {
        if (!PeerIsThisUser(fd)) {
            close(fd);
            continue;
        }
        if (mConnections.size() >= kMaxPendingConnections) {
            close(mConnections.front().fd);
            mConnections.erase(mConnections.begin());
        }
        mConnections.push_back({fd, {}});
    }
}

bool SingleInstance::TakeComeForwardRequest()
{
    if (mListenFd < 0)
        return false;
    AcceptConnections();
    bool requested = false;
    for (auto connection = mConnections.begin(); connection != mConnections.end();) {
        const RequestState state = ReadRequest(connection->fd, connection->received);
        if (state == RequestState::Pending) {
            ++connection;
            continue;
        }
        requested = requested || state == RequestState::Complete;
        close(connection->fd);
        connection = mConnections.erase(connection);
    }
    return requested;
}

} // namespace platform
