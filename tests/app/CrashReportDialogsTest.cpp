/*
 * Tests the crash report dialog flow by driving ShowCrashReportDialogs with two fakes. A
 * ScriptedUser answers each question box from a queue and records what it asked. A
 * RecordingProgressWindow writes what the progress window was opened with, the texts it showed,
 * its polls and its closing into a ProgressRecord the test owns. A LoopbackServer on the local
 * machine replies to uploads from a list of canned responses and keeps the requests and
 * connections it saw. The tests then check the boxes, the window and the server's side.
 */
#include "app/CrashReportDialogs.h"

#include "LoopbackServer.h"
#include "platform/ProgressWindow.h"
#include "tests/support/InstalledFakeClock.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

using testing_support::LoopbackServer;

// One box the flow asked: its title, its text and its button labels in order. Tests compare these
// with the exact strings the flow must show.
struct Question {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

// Answers the boxes from a script and keeps what they asked.
class ScriptedUser {
public:
    // Answers are handed out front first, one for each box the flow shows.
    explicit ScriptedUser(std::deque<int> answers) : mAnswers(std::move(answers)) {}

    // The returned function captures this, so the ScriptedUser must outlive every
    // CrashReportWindows built from it. Each test keeps both on the stack for the whole
    // ShowCrashReportDialogs call.
    CrashChoiceFunction Chooser()
    {
        return [this](const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
            mQuestions.push_back({title, text, buttons});
            // Once the script runs out, every further box gets -1, the same reply a scripted -1
            // gives: a box closed without pressing a button.
            const int answer = mAnswers.empty() ? -1 : mAnswers.front();
            if (!mAnswers.empty())
                mAnswers.pop_front();
            return answer;
        };
    }

    const std::vector<Question>& Questions() const { return mQuestions; }

private:
    std::deque<int> mAnswers;
    // Every box asked, in order, including those answered with -1.
    std::vector<Question> mQuestions;
};

// What the progress window was opened with and shown, whether it went, and
// an Abort the user presses on the window's poll once the condition holds
// (never without one).
struct ProgressRecord {
    // Counts every opening, so a retry that reopened the window would show as 2.
    int opened = 0;
    // Only the options of the latest opening are kept.
    platform::ProgressWindowOptions options;
    // Every SetText call in order; the dots test reads these one per second.
    std::vector<std::string> texts;
    int polls = 0;
    std::function<bool()> abortWhen;
    // Set only by the window's destructor, so it tells that the flow destroyed the window it was
    // given.
    bool closed = false;
};

// Holds only a reference into a ProgressRecord, so the record must outlive the window the flow
// owns.
class RecordingProgressWindow : public platform::ProgressWindow {
public:
    explicit RecordingProgressWindow(ProgressRecord& record) : mRecord(record) {}
    ~RecordingProgressWindow() override { mRecord.closed = true; }

    void SetText(std::string_view text) override { mRecord.texts.emplace_back(text); }
    // Every poll is counted before the condition is asked, and an empty abortWhen never presses
    // Abort.
    bool PollCancel() override
    {
        ++mRecord.polls;
        return mRecord.abortWhen && mRecord.abortWhen();
    }

private:
    ProgressRecord& mRecord;
};

// The opener captures progress by reference, so each window it makes writes into the same record.
CrashReportWindows Windows(ScriptedUser& user, ProgressRecord& progress)
{
    CrashReportWindows windows;
    windows.choose = user.Chooser();
    windows.openProgressWindow = [&progress](const platform::ProgressWindowOptions& options) {
        ++progress.opened;
        progress.options = options;
        return std::make_unique<RecordingProgressWindow>(progress);
    };
    return windows;
}

// The error title comes first, then the report text; the flow shows the text in its box and sends
// both fields.
const CrashReport kReport = {"Exception at 000F:0000000000001234", "Exception: Access Violation\r\n"};

// An application with a product, a version and the given server. An empty server takes away the
// Send Report button.
CrashReportInfo ApplicationWithServer(const std::string& server)
{
    CrashReportInfo info;
    info.hasApplication = true;
    info.productName = "Plenova";
    info.productVersion = "v1.0";
    info.reportServer = server;
    return info;
}

TEST(CrashReportDialogsTest, WithoutAServerOnlyCloseNowIsOffered)
{
    ScriptedUser user({0});
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, ApplicationWithServer(""), Windows(user, progress));

    ASSERT_EQ(user.Questions().size(), 1u);
    EXPECT_EQ(user.Questions()[0].title, "Fatal Error!");
    // The fixed message, a blank line, and then the report text unchanged.
    EXPECT_EQ(user.Questions()[0].text, "An unexpected error has occured!\r\n\r\nException: Access Violation\r\n");
    EXPECT_EQ(user.Questions()[0].buttons, std::vector<std::string>{"Close Now"});
}

TEST(CrashReportDialogsTest, WithoutAnApplicationNothingCanBeSent)
{
    // The server is ready to answer, so a connection count of 0 proves the flow never tried to
    // send.
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    CrashReportInfo info = ApplicationWithServer(server.Address());
    info.hasApplication = false;
    ScriptedUser user({0});
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, info, Windows(user, progress));

    EXPECT_EQ(user.Questions()[0].buttons, std::vector<std::string>{"Close Now"});
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(CrashReportDialogsTest, NothingIsSentUnlessTheUserAsks)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    // 1 presses the second button, Close Now, and -1 presses none. Neither opens the progress
    // window.
    for (int answer : {1, -1}) {
        ScriptedUser user({answer});
        ProgressRecord progress;
        ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), Windows(user, progress));
        // The parentheses keep the braced list's comma from splitting the macro's arguments.
        EXPECT_EQ(user.Questions()[0].buttons, (std::vector<std::string>{"Send Report", "Close Now"}));
        EXPECT_EQ(progress.opened, 0);
    }
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(CrashReportDialogsTest, SendReportUploadsTheReport)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    ScriptedUser user({0});
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), Windows(user, progress));

    // A successful upload asks no further box.
    EXPECT_EQ(user.Questions().size(), 1u);
    EXPECT_EQ(progress.opened, 1);
    EXPECT_TRUE(progress.closed) << "the window goes once the report is sent";
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_TRUE(request.starts_with("POST /velvion_error.php HTTP/1.1\r\n"));
    EXPECT_NE(request.find("name=\"errortitle\"\r\n\r\nException at 000F:0000000000001234\r\n"), std::string::npos);
    EXPECT_NE(request.find("name=\"errortext\"\r\n\r\nException: Access Violation\r\n"), std::string::npos);
}

TEST(CrashReportDialogsTest, AFailedUploadCanBeRetriedWithTheSameReport)
{
    // The first connection gets a 500 reply and the second a 200 one.
    LoopbackServer server({{"HTTP/1.1 500 Busy\r\n\r\n", false}, {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    // Send Report first, then Retry on the failure box.
    ScriptedUser user({0, 0});
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), Windows(user, progress));

    ASSERT_EQ(user.Questions().size(), 2u);
    EXPECT_EQ(user.Questions()[1].title, "Connection Failed");
    EXPECT_EQ(user.Questions()[1].text, "Failed to connect to server.");
    EXPECT_EQ(user.Questions()[1].buttons, (std::vector<std::string>{"Retry", "Cancel"}));
    ASSERT_EQ(server.Requests().size(), 2u);
    // The retry sends the very same bytes as the first request.
    EXPECT_EQ(server.Requests()[0], server.Requests()[1]);
}

TEST(CrashReportDialogsTest, CancelAfterAFailureEndsTheFlow)
{
    // Send Report, then Cancel on the failure box.
    ScriptedUser user({0, 1});
    // A local port with no listener, so the upload fails without any server.
    const std::string refused = "127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort());
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, ApplicationWithServer(refused), Windows(user, progress));

    ASSERT_EQ(user.Questions().size(), 2u);
    EXPECT_EQ(user.Questions()[1].title, "Connection Failed");
    // The window is destroyed on the failure path too.
    EXPECT_TRUE(progress.closed);
}

TEST(CrashReportDialogsTest, TheProgressWindowSaysPleaseWaitAndOffersAbort)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    ScriptedUser user({0});
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), Windows(user, progress));

    ASSERT_EQ(progress.opened, 1);
    const platform::ProgressWindowOptions& shown = progress.options;
    EXPECT_EQ(shown.caption, "Submitting Report");
    EXPECT_EQ(shown.clientWidth, 240);
    EXPECT_EQ(shown.clientHeight, 64);
    EXPECT_EQ(shown.text, "Please Wait");
    EXPECT_EQ(shown.textFont.face, "Tahoma");
    EXPECT_EQ(shown.textFont.pixelSize, 13) << "10 points";
    EXPECT_TRUE(shown.textFont.bold);
    EXPECT_EQ(shown.buttonLabel, "Abort");
    EXPECT_EQ(shown.buttonRect.x, 72);
    EXPECT_EQ(shown.buttonRect.y, 36);
    EXPECT_EQ(shown.buttonRect.width, 96);
    EXPECT_EQ(shown.buttonRect.height, 22);
    // 8 points gives 10 pixels and 10 points gives 13, as the messages on these expectations say.
    EXPECT_EQ(shown.buttonFont.pixelSize, 10) << "8 points";
}

// The server takes the request and never answers: Abort ends the upload at
// once, as aborted, with no failure to retry.
TEST(CrashReportDialogsTest, AbortStopsAnUploadThatGetsNoAnswer)
{
    // An empty reply: the request is taken but never answered.
    LoopbackServer server({{"", true}});
    ScriptedUser user({0});
    ProgressRecord progress;
    // Pressed once the server holds the request, however long the upload's
    // thread takes to send it, and not at the first polls.
    progress.abortWhen = [&] { return progress.polls > 5 && !server.Requests().empty(); };
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), Windows(user, progress));

    EXPECT_EQ(user.Questions().size(), 1u) << "an abort is no failure";
    // More than five polls passed, so Abort came only once the condition held.
    EXPECT_GT(progress.polls, 5);
    EXPECT_TRUE(progress.closed);
    // One connection: the abort led to no retry.
    EXPECT_EQ(server.ConnectionCount(), 1);
}

// On the fake clock the upload that gets no answer runs its whole time
// limit: the dots grow once a second, back to none after nine, and the
// limit ends it as a failure that may be retried.
TEST(CrashReportDialogsTest, AnUploadOutlastingTheLimitFailsAndTheDotsCountTheSeconds)
{
    // The flow's waiting counts on this fake clock, so the whole send limit passes without real
    // waiting.
    testing_support::InstalledFakeClock clock;
    LoopbackServer server({{"", true}});
    // Send Report, then Cancel once the limit fails the upload.
    ScriptedUser user({0, 1});
    ProgressRecord progress;
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), Windows(user, progress));

    ASSERT_EQ(user.Questions().size(), 2u);
    EXPECT_EQ(user.Questions()[1].title, "Connection Failed");
    EXPECT_EQ(user.Questions()[1].buttons, (std::vector<std::string>{"Retry", "Cancel"}));
    EXPECT_GE(clock.TickCount(), kCrashReportSendLimitMilliseconds);
    // The text gains one dot a second up to nine, then goes back to none and starts again. These
    // are the first eleven seconds.
    const std::vector<std::string> seconds = {
        "Please Wait .", "Please Wait . .", "Please Wait . . .", "Please Wait . . . .",
        "Please Wait . . . . .", "Please Wait . . . . . .", "Please Wait . . . . . . .",
        "Please Wait . . . . . . . .", "Please Wait . . . . . . . . .", "Please Wait", "Please Wait ."};
    ASSERT_GE(progress.texts.size(), seconds.size());
    // The size is cast so that it can be added to the iterator.
    EXPECT_EQ(std::vector<std::string>(progress.texts.begin(), progress.texts.begin() + long(seconds.size())), seconds);
    // One text for each whole second of the limit. A limit of 12000 ms, for example, would give
    // the eleven listed texts and one more.
    EXPECT_EQ(progress.texts.size(), kCrashReportSendLimitMilliseconds / 1000)
        << "one text a second until the limit";
}

} // namespace
