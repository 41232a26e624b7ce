#pragma once

#include <string>

#include "simulation/Worker.h"

class Construction;
class Stall;

// A worker that walks to one grid item, works there while its order's
// progress runs and goes home when the work has taken effect. It turns back
// when the item goes away on the way, and when its order ends before the
// work is done.
class SiteWorker : public Worker {
protected:
    // Linked to the target and on its way there.
    SiteWorker(std::string kindName, GridItem& target, Action* order);

    void OnArriveAtJob(GridItem* item, bool failed) override;
    void OnOrderLost() override;
    // At the target: the construction overlay and the work animation.
    virtual void BeginWork(GridItem& target) = 0;
    // Tells the order that the work runs.
    void StartOrderWork();
    // The walk picture again, and home.
    void EndWork();

private:
    Construction* GetConstruction() const;
};

// Puts a stall of a kind or upgrade name up on a plot.
class Builder : public SiteWorker {
public:
    Builder(std::string stallName, GridItem& plot, Action* order);

    void FinishWork() override;

protected:
    void BeginWork(GridItem& target) override;

private:
    std::string mStallName;
};

// Tears a grid item down.
class Demolisher : public SiteWorker {
public:
    Demolisher(GridItem& item, Action* order);

    void FinishWork() override;

protected:
    void BeginWork(GridItem& target) override;
};

// Puts a trash can on a small plot.
class TrashCanBuilder : public SiteWorker {
public:
    TrashCanBuilder(GridItem& smallPlot, Action* order);

    void FinishWork() override;

protected:
    void BeginWork(GridItem& target) override;
};

// Switches a stall to another level of its kind.
class Upgrader : public SiteWorker {
public:
    Upgrader(Stall& stall, int upgradeIndex, Action* order);

    void FinishWork() override;

protected:
    void BeginWork(GridItem& target) override;

private:
    int mUpgradeIndex;
};
