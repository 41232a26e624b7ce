/*
 * Exercises SingleInstance across real processes: a forked child plays the later launch, and the
 * first instance polls for the request that the later one sends over a Unix socket. The fixture
 * points XDG_RUNTIME_DIR at a temporary folder so each test has its own socket path; the folder
 * tests instead unset or misdirect the variable and check the private fallback under TMPDIR. Each
 * test calls Acquire before it uses SocketPath or TakeComeForwardRequest, and the cases that need
 * another user run only as root.
 */
#include "platform/SingleInstance.h"

#include "tests/support/TempFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace platform {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

constexpr const char* kName = "Plenova";
// The id the root-only tests switch to or hand the folder to, as the other user.
constexpr uid_t kNobody = 65534;

// Runs the body in a child process and gives its exit code (-1 when it did
// not exit normally).
template <typename Body>
int RunInChild(Body body)
{
    // The child ends with _exit, so the test framework's teardown and exit handlers run only once,
    // in the parent.
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls the first instance until a request arrives or a generous time passes.
bool WaitForComeForward(SingleInstance& first)
{
    // Five seconds bounds the wait if no request comes; polling every 5 ms returns as soon as one
    // has been taken.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (first.TakeComeForwardRequest())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Connects to the socket as whoever runs it and sends the request; 0 on success.
int SendRawRequest(const std::string& socketPath)
{
    // Gives 1 when socket or connect fails and 2 on a short send, so a child's exit code tells
    // which step went wrong. MSG_NOSIGNAL keeps a closed peer from ending the process with
    // SIGPIPE, and strncpy leaves the last byte of sun_path zero.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return 1;
    const size_t length = std::strlen(SingleInstance::kComeForward);
    const bool sent = send(fd, SingleInstance::kComeForward, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
    close(fd);
    return sent ? 0 : 2;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    TempFolder mRuntime;
    // Declared after mRuntime, so the folder exists before the variable names it, and the variable
    // is restored before the folder goes.
    ScopedEnvironment mRuntimeFolder{"XDG_RUNTIME_DIR", mRuntime.Path().c_str()};
};

TEST_F(SingleInstanceTest, SecondProcessIsToldItIsSecondAndTheFirstComesForward)
{
    SingleInstance first(kName);
    ASSERT_EQ(first.Acquire(), SingleInstance::Claim::First);
    EXPECT_FALSE(first.TakeComeForwardRequest());

    const int second = RunInChild([] {
        SingleInstance instance(kName);
        return instance.Acquire() == SingleInstance::Claim::Second ? 0 : 1;
    });
    EXPECT_EQ(second, 0);
    // The child's Acquire reported Second, and the first instance must then receive the request.
    EXPECT_TRUE(WaitForComeForward(first));
    EXPECT_FALSE(first.TakeComeForwardRequest()); // one request, answered once
}

TEST_F(SingleInstanceTest, LockIsFreeAgainOnceTheFirstIsGone)
{
    {
        // The scope ends this instance before the child tries, so the child must be able to claim
        // First.
        SingleInstance first(kName);
        ASSERT_EQ(first.Acquire(), SingleInstance::Claim::First);
    }
    const int next = RunInChild([] {
        SingleInstance instance(kName);
        return instance.Acquire() == SingleInstance::Claim::First ? 0 : 1;
    });
    EXPECT_EQ(next, 0);
}

TEST_F(SingleInstanceTest, StaleSocketOfACrashedInstanceIsReplaced)
{
    const std::string socketPath = (mRuntime.Path() / (std::string(kName) + ".sock")).string();
    // Binding and then closing a socket leaves a socket file with no listener; Acquire must still
    // claim First at that same path, and a raw request must reach it.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(stale); // the file stays, nobody listens

    SingleInstance first(kName);
    ASSERT_EQ(first.Acquire(), SingleInstance::Claim::First);
    ASSERT_EQ(first.SocketPath(), socketPath);
    EXPECT_EQ(RunInChild([&] { return SendRawRequest(socketPath); }), 0);
    EXPECT_TRUE(WaitForComeForward(first));
}

TEST_F(SingleInstanceTest, PeerOfAnotherUserIsRefused)
{
    // The connection and the send succeed, with exit code 0, yet no request may be taken; a
    // request from the test's own user afterwards must still arrive, so refusing the other user
    // leaves the listener working.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    SingleInstance first(kName);
    ASSERT_EQ(first.Acquire(), SingleInstance::Claim::First);
    // Open the way on purpose: the check must hold even when the files allow it.
    chmod(mRuntime.Path().c_str(), 0755);
    chmod(first.SocketPath().c_str(), 0777);

    const int connected = RunInChild([&] {
        // The group is changed first, because after setuid the process may no longer change it;
        // exit code 3 keeps a failed switch apart from the socket codes 1 and 2.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            return 3;
        return SendRawRequest(first.SocketPath());
    });
    ASSERT_EQ(connected, 0);
    EXPECT_FALSE(first.TakeComeForwardRequest());
    EXPECT_EQ(RunInChild([&] { return SendRawRequest(first.SocketPath()); }), 0);
    EXPECT_TRUE(WaitForComeForward(first));
}

TEST(SingleInstanceFolder, WithoutARuntimeFolderAPrivateOneIsMadeAndAForeignOneRefused)
{
    TempFolder temporary;
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironment temporaryFolder("TMPDIR", temporary.Path().c_str());
    // With no runtime folder the private folder is made under TMPDIR with the effective uid in its
    // name; it must have mode 0700 and belong to that user.
    const std::filesystem::path folder = temporary.Path() / ("Plenova-" + std::to_string(geteuid()));
    {
        SingleInstance first(kName);
        ASSERT_EQ(first.Acquire(), SingleInstance::Claim::First);
        struct stat status {};
        ASSERT_EQ(stat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(status.st_uid, geteuid());
    }
    if (geteuid() != 0)
        return; // handing the folder to another user needs root
    // As root, the folder is handed to the other id, and a new instance must answer Unavailable
    // rather than use it.
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    SingleInstance intruded(kName);
    EXPECT_EQ(intruded.Acquire(), SingleInstance::Claim::Unavailable);
}

// A runtime folder named by the variable but of no use falls back to the
// private folder, as when the variable is not set.
TEST(SingleInstanceFolder, AnUnusableRuntimeFolderFallsBackToThePrivateOne)
{
    TempFolder temporary;
    ScopedEnvironment temporaryFolder("TMPDIR", temporary.Path().c_str());
    temporary.WriteFile("a-file", "not a folder");
    const std::filesystem::path privateFolder = temporary.Path() / ("Plenova-" + std::to_string(geteuid()));
    // One path does not exist and the other names a file; each must fall back to the private
    // folder, where a second process must still find the first.
    for (const std::filesystem::path& runtime : {temporary.Path() / "missing", temporary.Path() / "a-file"}) {
        SCOPED_TRACE(runtime.string());
        ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
        SingleInstance first(kName);
        ASSERT_EQ(first.Acquire(), SingleInstance::Claim::First);
        EXPECT_EQ(std::filesystem::path(first.SocketPath()).parent_path(), privateFolder);
        const int second = RunInChild([] {
            SingleInstance instance(kName);
            return instance.Acquire() == SingleInstance::Claim::Second ? 0 : 1;
        });
        EXPECT_EQ(second, 0);
    }
}

} // namespace
} // namespace platform
