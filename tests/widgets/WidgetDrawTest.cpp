// Frames drawn by the widget manager: the draw walk's translation, clipping,
// saved state, flags and overlays, and the pixels that reach the draw buffer.
#include "graphics/Graphics.h"
#include "tests/graphics/RendererFixture.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A widget whose drawing is given by the test.
class DrawingWidget : public Widget {
public:
    // Sets the geometry fields directly, so the place and size are fixed before the widget joins a
    // tree.
    DrawingWidget(float x, float y, int width, int height, std::function<void(Graphics*)> draw)
        : mDraw(std::move(draw))
    {
        mX = x;
        mY = y;
        mWidth = width;
        mHeight = height;
        mAutoDelete = false;   // owned by the test
    }
    void Draw(Graphics* g) override
    {
        // A widget made without a draw function draws nothing itself, but its children are still
        // walked.
        if (mDraw)
            mDraw(g);
    }
    void DrawDeferredLayer(Graphics* g, int priority) override
    {
        // Runs once for each overlay queued with AddDeferredOverlay and receives that overlay's
        // priority.
        if (mDrawOverlay)
            mDrawOverlay(g, priority);
    }

    std::function<void(Graphics*)> mDraw;
    std::function<void(Graphics*, int)> mDrawOverlay;
};

// Widgets owned by the test, taken out of the tree before they go.
class WidgetTrees {
public:
    explicit WidgetTrees(WidgetManager& manager) : mManager(manager) {}
    // The body empties the manager before the member vector frees the widgets, because members are
    // destroyed after the destructor body runs. This way each widget is out of the tree when it is
    // destroyed.
    ~WidgetTrees() { mManager.RemoveAllChildren(false, true); }

    DrawingWidget* Make(WidgetContainer* parent, float x, float y, int width, int height,
                        std::function<void(Graphics*)> draw = {})
    {
        // The vector owns the widgets through unique_ptr, so the pointers handed to the tree stay
        // valid as the vector grows.
        mWidgets.push_back(std::make_unique<DrawingWidget>(x, y, width, height, std::move(draw)));
        parent->AddChild(mWidgets.back().get());
        return mWidgets.back().get();
    }

private:
    WidgetManager& mManager;
    std::vector<std::unique_ptr<DrawingWidget>> mWidgets;
};

void Fill(Graphics* g, const Color& color, int width, int height)
{
    // Sets the colour before filling from the local origin, which the draw walk places at the
    // widget's corner.
    g->SetColor(color);
    g->FillRect(0, 0, width, height);
}

class WidgetDrawTest : public testing::Test {
protected:
    WidgetDrawTest()
    {
        mBuffer.Create(64, 48);
        // Without a destination, DrawFrame fails; see the test on a missing draw buffer.
        mManager.mDrawDestination = &mBuffer;
    }

    // A draw buffer without a device: frames reach the widgets, not the pixels.
    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
    Image mBuffer{mRenderer};
    WidgetManager mManager{nullptr};
    // Declared after mManager, so it is destroyed before the manager that its destructor empties.
    WidgetTrees mTrees{mManager};
    std::vector<std::string> mLog;

    std::function<void(Graphics*)> Logger(const std::string& name)
    {
        // Copies the name into the lambda, so the log entry does not depend on the caller's
        // string.
        return [this, name](Graphics*) { mLog.push_back(name); };
    }
};

TEST_F(WidgetDrawTest, HiddenSubtreesAndWidgetsWithoutTheDrawBitAreNotDrawn)
{
    DrawingWidget* screen = mTrees.Make(&mManager, 0, 0, 10, 10, Logger("screen"));
    mTrees.Make(screen, 0, 0, 10, 10, Logger("child"));
    DrawingWidget* hidden = mTrees.Make(screen, 0, 0, 10, 10, Logger("hidden"));
    mTrees.Make(hidden, 0, 0, 10, 10, Logger("under hidden"));
    DrawingWidget* undrawn = mTrees.Make(&mManager, 0, 0, 10, 10, Logger("undrawn"));
    mTrees.Make(undrawn, 0, 0, 10, 10, Logger("under undrawn"));
    // Removing the draw flag skips this widget and its whole subtree, just as hiding does, while
    // the other screen and its child are drawn.
    undrawn->mWidgetFlagsMod.mRemoveFlags = WIDGETFLAGS_DRAW;
    hidden->SetVisible(false);

    // The tree was just built, so a frame is owed and DrawFrame reports drawing it.
    EXPECT_TRUE(mManager.DrawFrame());
    EXPECT_EQ(mLog, (std::vector<std::string>{"screen", "child"}));
}

TEST_F(WidgetDrawTest, ChildrenGetTheStateFromBeforeTheirParentsDraw)
{
    std::vector<std::string> seen;
    auto report = [&seen](const std::string& name) {
        return [&seen, name](Graphics* g) {
            seen.push_back(name + " at " + std::to_string(int(g->GetTranslateX())) + "," +
                           std::to_string(int(g->GetTranslateY())) + (g->IsBatching() ? " batching" : "") +
                           (g->IsLayerMode() ? " layered" : "") + " mode " + std::to_string(g->GetDrawMode()));
        };
    };
    DrawingWidget* screen = mTrees.Make(&mManager, 10, 20, 100, 100, [&](Graphics* g) {
        report("screen")(g);
        g->SetDrawMode(kDrawModeMultiply);
        // Neither change may reach a child: each child starts from the state held before its
        // parent drew.
        g->Translate(1000, 1000);
    });
    DrawingWidget* batched = mTrees.Make(screen, 1, 2, 10, 10, report("batched"));
    batched->mWidgetFlagsMod.mAddFlags = WIDGETFLAGS_BATCH;
    mTrees.Make(batched, 3, 4, 10, 10, report("under batched"));
    DrawingWidget* layered = mTrees.Make(screen, 5, 6, 10, 10, report("layered"));
    layered->mWidgetFlagsMod.mAddFlags = WIDGETFLAGS_LAYER;
    mTrees.Make(screen, 7, 8, 10, 10, report("last"));

    mManager.DrawFrame();
    // Offsets add down the chain, so the widget under the batched one sits at 10 + 1 + 3, 20 + 2 +
    // 4 = 14,26. Batching passes to that child but not to later siblings.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "screen at 10,20 mode 0",
                        "batched at 11,22 batching mode 0",
                        "under batched at 14,26 batching mode 0",
                        "layered at 15,26 layered mode 1",
                        "last at 17,28 mode 0",
                    }));
}

TEST_F(WidgetDrawTest, OverlaysComeOutInPriorityOrderBetweenWidgets)
{
    DrawingWidget* holder = mTrees.Make(&mManager, 3, 0, 50, 50);
    DrawingWidget* a = mTrees.Make(holder, 7, 0, 10, 10);
    a->mDraw = [&](Graphics*) {
        mLog.push_back("a");
        // Queued while a draws; the priority, not the order of the calls, decides when each
        // overlay comes out.
        mManager.AddDeferredOverlay(a, 5);
        mManager.AddDeferredOverlay(a, 1);
    };
    a->mDrawOverlay = [&](Graphics* g, int priority) {
        // Overlays are drawn at a's own translation: the holder's 3 plus a's 7 = 10.
        mLog.push_back("a's overlay " + std::to_string(priority) + " at " + std::to_string(int(g->GetTranslateX())));
    };
    mTrees.Make(&mManager, 0, 0, 10, 10, Logger("b"));
    mTrees.Make(&mManager, 0, 0, 10, 10, Logger("c"))->mPriority = 2;
    mTrees.Make(&mManager, 0, 0, 10, 10, Logger("d"));

    mManager.DrawFrame();
    // Overlay 1 comes out after b and before c, whose mPriority is 2; overlay 5 comes out after
    // the last widget. The frame empties the queue.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a", "b", "a's overlay 1 at 10", "c", "d", "a's overlay 5 at 10"}));
    EXPECT_TRUE(mManager.mDeferredOverlays.empty());

    mLog.clear();
    // Nothing changed since the last frame, so the screen is marked dirty for DrawFrame to draw
    // again.
    mManager.MarkScreenDirty();
    holder->SetVisible(false);
    mManager.DrawFrame();
    EXPECT_EQ(mLog, (std::vector<std::string>{"b", "c", "d"})) << "a frame starts with an empty queue";
}

TEST_F(WidgetDrawTest, AFrameWithoutADrawBufferFailsAndStaysOwed)
{
    mTrees.Make(&mManager, 0, 0, 10, 10, Logger("screen"));
    mManager.mDrawDestination = nullptr;
    EXPECT_FALSE(mManager.DrawFrame());
    // The failed frame is still owed and nothing was drawn. Restoring the buffer lets the next
    // call draw it and clear the dirty state.
    EXPECT_TRUE(mManager.mDirty);
    EXPECT_TRUE(mLog.empty());

    mManager.mDrawDestination = &mBuffer;
    EXPECT_TRUE(mManager.DrawFrame());
    EXPECT_FALSE(mManager.mDirty);
    EXPECT_EQ(mLog, (std::vector<std::string>{"screen"}));
}

TEST_F(WidgetDrawTest, WidgetsThatLeaveTheTreeWhileDrawingDoNotStopTheFrame)
{
    auto leaving = [this](const std::string& name, DrawingWidget** self) {
        // Reaches the widget through a pointer to the variable, since its address is only known
        // after Make returns.
        return [this, name, self](Graphics*) {
            mLog.push_back(name);
            (*self)->RemoveFromParent();
        };
    };
    DrawingWidget* screen = nullptr;
    DrawingWidget* child = nullptr;
    screen = mTrees.Make(&mManager, 0, 0, 10, 10, leaving("screen", &screen));
    mTrees.Make(screen, 0, 0, 10, 10, Logger("under screen"));
    mTrees.Make(&mManager, 0, 0, 10, 10, Logger("second screen"));
    DrawingWidget* holder = mTrees.Make(&mManager, 0, 0, 10, 10, Logger("holder"));
    child = mTrees.Make(holder, 0, 0, 10, 10, leaving("child", &child));
    mTrees.Make(holder, 0, 0, 10, 10, Logger("sibling"));

    ASSERT_TRUE(mManager.DrawFrame());
    // A widget that leaves during its own draw still has its children drawn that frame, and its
    // later siblings are neither skipped nor drawn twice.
    EXPECT_EQ(mLog, (std::vector<std::string>{"screen", "under screen", "second screen", "holder", "child",
                                              "sibling"}));
    EXPECT_EQ(screen->mParent, nullptr);
    EXPECT_EQ(child->mParent, nullptr);
    // The manager keeps 2 of its 3 children and the holder keeps 1 of 2; WidgetTrees still owns
    // the removed widgets.
    EXPECT_EQ(mManager.mChildren.size(), 2u);
    EXPECT_EQ(holder->mChildren.size(), 1u);
}

class WidgetFrameTest : public RendererTest {
protected:
    void SetUp() override
    {
        StartRenderer();
        // Draws into the running renderer's draw buffer, so the pixels can be read back.
        mManager.mDrawDestination = mRenderer->GetDrawBuffer();
    }
    void TearDown() override
    {
        // Takes the widgets out of the manager and destroys them before the base fixture tears the
        // renderer down.
        mTrees.reset();
        RendererTest::TearDown();
    }

    // Row-major index for a row width of 64 pixels.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * 64 + x]; }

    WidgetManager mManager{nullptr};
    // Held by pointer, so TearDown can end it early and a test can replace it with a fresh set.
    std::unique_ptr<WidgetTrees> mTrees = std::make_unique<WidgetTrees>(mManager);
};

TEST_F(WidgetFrameTest, TheTreeLandsInTheDrawBuffer)
{
    const Color red = Color::FromRgb(255, 0, 0);
    const Color green = Color::FromRgb(0, 255, 0);
    DrawingWidget* screen = mTrees->Make(&mManager, 10, 5, 20, 10, [&](Graphics* g) { Fill(g, red, 20, 10); });
    // Clips the subtree to the screen's 20 x 10 rectangle at (10, 5), that is, x 10 to 29 and y 5
    // to 14.
    screen->mClip = true;
    // Reaches beyond its parent: only the part inside the parent shows.
    mTrees->Make(screen, 15, 5, 30, 30, [&](Graphics* g) { Fill(g, green, 30, 30); });
    // Sets no colour: the parent's red must not reach it.
    mTrees->Make(&mManager, 40, 30, 4, 4, [](Graphics* g) { g->FillRect(0, 0, 4, 4); });

    ASSERT_TRUE(mManager.DrawFrame());
    const std::vector<uint32_t> pixels = ReadDrawBuffer();
    // The child at (15, 5) inside the screen lands at (25, 10). So (26, 12) and (29, 14) are
    // green, while x 30 and y 15 fall outside the clip.
    EXPECT_EQ(At(pixels, 12, 7), 0xFFFF0000);
    EXPECT_EQ(At(pixels, 26, 12), 0xFF00FF00);
    EXPECT_EQ(At(pixels, 29, 14), 0xFF00FF00);
    EXPECT_EQ(At(pixels, 30, 14), 0u) << "cut by the parent's clip";
    EXPECT_EQ(At(pixels, 26, 15), 0u) << "cut by the parent's clip";
    // Opaque black from the widget that set no colour; (5, 40), which no widget covers, stays 0.
    EXPECT_EQ(At(pixels, 41, 31), 0xFF000000);
    EXPECT_EQ(At(pixels, 5, 40), 0u);
    EXPECT_FALSE(mManager.DrawFrame()) << "nothing marked dirty";
}

TEST_F(WidgetFrameTest, FramesStartFromATransparentBuffer)
{
    DrawingWidget* square =
        mTrees->Make(&mManager, 0, 0, 8, 8, [](Graphics* g) { Fill(g, Color::FromRgb(0, 0, 255), 8, 8); });
    mManager.DrawFrame();
    // Moving the widget dirties the screen, so the next DrawFrame draws.
    square->MoveWidget(20, 20);
    ASSERT_TRUE(mManager.DrawFrame());
    const std::vector<uint32_t> pixels = ReadDrawBuffer();
    // The old place is empty again, so each frame starts from a cleared buffer rather than the
    // last frame.
    EXPECT_EQ(At(pixels, 4, 4), 0u);
    EXPECT_EQ(At(pixels, 24, 24), 0xFF0000FFu);
}

TEST_F(WidgetFrameTest, BatchedSubtreesGiveTheSamePicture)
{
    Image* sprite = MakeImage(6, 6, Noise(36, 3), true);
    // Sprites of one image, drawn by several widgets, partly cut by the clip.
    auto buildScene = [&](int flags) {
        DrawingWidget* screen = mTrees->Make(&mManager, 2, 3, 40, 30);
        screen->mClip = true;
        screen->mWidgetFlagsMod.mAddFlags = flags;
        for (int i = 0; i < 5; ++i)
            mTrees->Make(screen, float(9 * i - 3), float(6 * i - 2), 6, 6, [sprite](Graphics* g) {
                g->DrawImage(sprite, 0, 0);
                g->DrawImage(sprite, 3, 2);
            });
    };
    std::vector<std::vector<uint32_t>> pictures;
    for (const int flags : {0, int(WIDGETFLAGS_BATCH)}) {
        // Replacing the set destroys the old one, which empties the manager, so each scene is
        // drawn alone.
        mTrees = std::make_unique<WidgetTrees>(mManager);
        buildScene(flags);
        mManager.MarkScreenDirty();
        mManager.DrawFrame();
        pictures.push_back(ReadDrawBuffer());
    }
    // An all-zero first picture would make the equality check prove nothing.
    EXPECT_NE(pictures[0], std::vector<uint32_t>(pictures[0].size(), 0u));
    EXPECT_EQ(pictures[1], pictures[0]);
}

TEST_F(WidgetFrameTest, LayeredSubtreesAddUpAndCoverWhatIsBelowAsOne)
{
    Image* red = MakeImage(10, 10, Solid(100, 0x80FF0000), true);
    Image* green = MakeImage(10, 10, Solid(100, 0x4000FF00), true);
    mTrees->Make(&mManager, 0, 0, 64, 48, [](Graphics* g) { Fill(g, Color::FromRgb(0, 0, 255), 64, 48); });
    // The layer widget covers the whole 64 x 48 buffer and draws nothing itself; its two children
    // overlap at x 5 to 9.
    DrawingWidget* layered = mTrees->Make(&mManager, 0, 0, 64, 48);
    layered->mWidgetFlagsMod.mAddFlags = WIDGETFLAGS_LAYER;
    mTrees->Make(layered, 0, 0, 10, 10, [red](Graphics* g) { g->DrawImage(red, 0, 0); });
    mTrees->Make(layered, 5, 0, 10, 10, [green](Graphics* g) { g->DrawImage(green, 0, 0); });
    mTrees->Make(&mManager, 30, 30, 4, 4, [](Graphics* g) { Fill(g, Color::FromRgb(255, 255, 255), 4, 4); });

    ASSERT_TRUE(mManager.DrawFrame());
    const std::vector<uint32_t> pixels = ReadDrawBuffer();
    EXPECT_TRUE(NearColor(At(pixels, 2, 2), 0xFF80007F)) << "red alone";
    EXPECT_TRUE(NearColor(At(pixels, 7, 2), 0xFF80403F)) << "red and green added, then over the blue";
    EXPECT_EQ(At(pixels, 31, 31), 0xFFFFFFFFu) << "drawn after the layer was composited";
    // (50, 40) lies outside both sprites and the white square, so only the blue shows.
    EXPECT_EQ(At(pixels, 50, 40), 0xFF0000FFu);
}

} // namespace
