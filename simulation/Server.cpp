/*
 * Drives a stall's server figure wholly through scripts: the constructor sets the script variables
 * and starts the script for the stall's kind. Later calls start the shared state and sale scripts.
 */
#include "simulation/Server.h"

#include "simulation/FoodStall.h"

Server::Server(FoodStall& stall, bool startWorking) : Person("server", stall.GetCell()), mWorking(startWorking)
{
    // The script draws the figure.
    ShowImage("");
    SetVariable("name", stall.GetInputNames().empty() ? "rancher" : "crafter");
    SetVariable("start-working", startWorking ? 1 : 0);
    StartScriptByName(stall.GetKind().name + "_server");
}

void Server::SetWorking(bool working)
{
    // When the state does not change, no script starts, so repeated calls do not restart the
    // animation.
    if (working == mWorking)
        return;
    mWorking = working;
    StartScriptByName(working ? "server_working" : "server_idle");
}

void Server::PlayTransaction()
{
    StartScriptByName("server_transaction");
}
