#include "app/CrashReportDialogs.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using testing_support::LoopbackServer;

struct Question {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

// Answers the boxes from a script and keeps what they asked.
class ScriptedUser {
public:
    explicit ScriptedUser(std::deque<int> answers) : mAnswers(std::move(answers)) {}

    CrashChoiceFunction Chooser()
    {
        return [this](const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
            mQuestions.push_back({title, text, buttons});
            const int answer = mAnswers.empty() ? -1 : mAnswers.front();
            if (!mAnswers.empty())
                mAnswers.pop_front();
            return answer;
        };
    }

    const std::vector<Question>& Questions() const { return mQuestions; }

private:
    std::deque<int> mAnswers;
    std::vector<Question> mQuestions;
};

const CrashReport kReport = {"Exception at 000F:0000000000001234", "Exception: Access Violation\r\n"};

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
    ShowCrashReportDialogs(kReport, ApplicationWithServer(""), user.Chooser());

    ASSERT_EQ(user.Questions().size(), 1u);
    EXPECT_EQ(user.Questions()[0].title, "Fatal Error!");
    EXPECT_EQ(user.Questions()[0].text, "An unexpected error has occured!\r\n\r\nException: Access Violation\r\n");
    EXPECT_EQ(user.Questions()[0].buttons, std::vector<std::string>{"Close Now"});
}

TEST(CrashReportDialogsTest, WithoutAnApplicationNothingCanBeSent)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    CrashReportInfo info = ApplicationWithServer(server.Address());
    info.hasApplication = false;
    ScriptedUser user({0});
    ShowCrashReportDialogs(kReport, info, user.Chooser());

    EXPECT_EQ(user.Questions()[0].buttons, std::vector<std::string>{"Close Now"});
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(CrashReportDialogsTest, NothingIsSentUnlessTheUserAsks)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    for (int answer : {1, -1}) {
        ScriptedUser user({answer});
        ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), user.Chooser());
        EXPECT_EQ(user.Questions()[0].buttons, (std::vector<std::string>{"Send Report", "Close Now"}));
    }
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(CrashReportDialogsTest, SendReportUploadsTheReport)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    ScriptedUser user({0});
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), user.Chooser());

    EXPECT_EQ(user.Questions().size(), 1u);
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_TRUE(request.starts_with("POST /velvion_error.php HTTP/1.1\r\n"));
    EXPECT_NE(request.find("name=\"errortitle\"\r\n\r\nException at 000F:0000000000001234\r\n"), std::string::npos);
    EXPECT_NE(request.find("name=\"errortext\"\r\n\r\nException: Access Violation\r\n"), std::string::npos);
}

TEST(CrashReportDialogsTest, AFailedUploadCanBeRetriedWithTheSameReport)
{
    LoopbackServer server({{"HTTP/1.1 500 Busy\r\n\r\n", false}, {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    ScriptedUser user({0, 0});
    ShowCrashReportDialogs(kReport, ApplicationWithServer(server.Address()), user.Chooser());

    ASSERT_EQ(user.Questions().size(), 2u);
    EXPECT_EQ(user.Questions()[1].title, "Connection Failed");
    EXPECT_EQ(user.Questions()[1].text, "Failed to connect to server.");
    EXPECT_EQ(user.Questions()[1].buttons, (std::vector<std::string>{"Retry", "Cancel"}));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0], server.Requests()[1]);
}

TEST(CrashReportDialogsTest, CancelAfterAFailureEndsTheFlow)
{
    ScriptedUser user({0, 1});
    const std::string refused = "127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort());
    ShowCrashReportDialogs(kReport, ApplicationWithServer(refused), user.Chooser());

    ASSERT_EQ(user.Questions().size(), 2u);
    EXPECT_EQ(user.Questions()[1].title, "Connection Failed");
}

} // namespace
