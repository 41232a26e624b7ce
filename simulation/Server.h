#pragma once

#include "simulation/Person.h"

class FoodStall;

// The figure standing in a food stall, drawn by its script: it shows
// whether the stall is working or idle and plays each sale. It stands on
// the stall's own cell and never walks.
class Server : public Person {
public:
    // Runs the script of the stall kind's name + "_server", with "name"
    // "crafter" for a level that uses inputs, else "rancher", and
    // "start-working" the flag, which is also its state: a server starting
    // idle plays no change of state until the stall starts working.
    Server(FoodStall& stall, bool startWorking);

    bool IsWorking() const { return mWorking; }
    // Plays "server_working" or "server_idle" when the state changes.
    void SetWorking(bool working);
    // Plays "server_transaction".
    void PlayTransaction();

private:
    bool mWorking;
};
