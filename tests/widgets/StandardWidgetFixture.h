#pragma once

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <vector>

// An application that writes down the sounds it is asked to play.
class SoundRecordingApp : public ZanduAppBase {
public:
    struct PlayedSound {
        SoundId mId;
        int mPan;
        bool operator==(const PlayedSound&) const = default;
    };

    void PlaySample(SoundId id, int pan) override { mPlayed.push_back(PlayedSound{id, pan}); }

    std::vector<PlayedSound> mPlayed;
};

// A headless application with its widget manager, and images without pixels:
// enough to drive a standard widget's input and see what it draws.
class StandardWidgetTest : public testing::Test {
protected:
    // The widgets leave the tree while the test's listeners still live: a
    // widget holding the mouse gets its release on the way out.
    void TearDown() override { mManager.RemoveAllChildren(false, false); }

    // The images the whole tree draws, in order, at their places in the frame.
    std::vector<DestinationCall> DrawnImages()
    {
        RecordingDestination destination(1024, 768);
        {
            Graphics g(&destination);
            mManager.DrawChildrenTo(&g);
        }
        return destination.mCalls;
    }

    SizedImages mImages;
    SoundRecordingApp mApp;
    WidgetManager& mManager = *mApp.mWidgetManager;
};
