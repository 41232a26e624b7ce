/*
 * Tests the Server that a StockedStall creates. SetUp replaces the server scripts with four stubs,
 * each of which sets "running" to show which one last ran. Before Start, the layout's stall places
 * are cleared and the "customers" feature is disabled. Each test opens its own stall at (5, 1) and
 * watches "running" as the stall's state changes.
 */
#include "simulation/Server.h"

#include <gtest/gtest.h>

#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// Each server script leaves its name in the variable "running".
class ServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        mLevel.Host().LoadScripts(R"(<animation name="cornstand_server"><define running="server"/><persist/></animation>
                                     <animation name="server_working"><define running="working"/><persist/></animation>
                                     <animation name="server_idle"><define running="idle"/><persist/></animation>
                                     <animation name="server_transaction"><define running="sale"/><persist/></animation>)");
        // Both changes are made before Start.
        mLevel.Layout().stallPlaces.clear();
        mLevel.Rules().disabledFeatures = {"customers"};
        mLevel.Start();
    }

    StockedStall& Open(const std::string& name)
    {
        // The grid takes the new stall as a child; only a reference is returned.
        auto* stall = new StockedStall(name, {5, 1});
        mLevel.GetGrid().AddChild(stall);
        return *stall;
    }

    LevelHarness mLevel;
};

TEST_F(ServerTest, TheServerStandsInItsStallAndRunsItsKindsScript)
{
    struct Case {
        const char* stall;
        const char* name;
        const char* startWorking;
    };
    // The deluxe level crafts from butter, which it lacks.
    for (const Case& c : {Case{"cornstand", "rancher", "1"}, Case{"cornstand_deluxe", "crafter", "0"}}) {
        SCOPED_TRACE(c.stall);
        StockedStall& stall = Open(c.stall);
        Server* server = stall.GetServer();
        ASSERT_NE(server, nullptr);
        // The server's parent is the grid, not the stall, and it sits in the stall's cell without
        // an image.
        EXPECT_EQ(server->mParent, &mLevel.GetGrid());
        EXPECT_EQ(server->GetKindName(), "server");
        EXPECT_EQ(server->GetCellMember(), (CellPoint{5, 1}));
        EXPECT_EQ(server->mImage, nullptr);
        EXPECT_EQ(server->GetVariable("name"), c.name);
        EXPECT_EQ(server->GetVariable("start-working"), c.startWorking);
        // "server" shows that the cornstand_server stub ran.
        EXPECT_EQ(server->GetVariable("running"), "server");
        EXPECT_EQ(server->IsWorking(), std::string(c.startWorking) == "1");
        // The server goes with its stall.
        stall.RemoveFromParent();
        EXPECT_EQ(server->mParent, nullptr);
        // Runs one step after the stall and its server are gone.
        mLevel.Step();
    }
}

TEST_F(ServerTest, OnlyAChangeOfStateRestartsTheServersScript)
{
    StockedStall& stall = Open("cornstand_deluxe");
    Server& server = *stall.GetServer();
    // Idle from the start: nothing plays until the stall can work.
    mLevel.Step();
    // Still "server": stepping while idle starts no other script.
    EXPECT_EQ(server.GetVariable("running"), "server");
    // One butter is enough for the deluxe stall to start crafting.
    stall.AddInput("butter", 1);
    mLevel.Step();
    EXPECT_TRUE(stall.IsCrafting());
    EXPECT_EQ(server.GetVariable("running"), "working");
    // Overwrites the marker so a restart would show. SetWorking(true) while already working leaves
    // it alone, and only switching to false runs the idle script.
    server.SetVariable("running", "unchanged");
    server.SetWorking(true);
    EXPECT_EQ(server.GetVariable("running"), "unchanged");
    server.SetWorking(false);
    EXPECT_EQ(server.GetVariable("running"), "idle");
}

TEST_F(ServerTest, TheServerPlaysASaleOnlyForAStallThatCanServe)
{
    StockedStall& stall = Open("cornstand");
    Server& server = *stall.GetServer();
    // With no stock, StartTransaction leaves the server's script unchanged. One corn is enough for
    // the sale script to run.
    stall.StartTransaction();
    EXPECT_EQ(server.GetVariable("running"), "server");
    stall.SetStock("corn", 1);
    stall.StartTransaction();
    EXPECT_EQ(server.GetVariable("running"), "sale");
}

} // namespace
} // namespace testing_support
