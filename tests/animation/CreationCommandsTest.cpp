/*
 * Checks the script commands that create things on the script's root. These are add with an image,
 * add-rect, add with a button, add with a template counter, and add with none of these, which acts
 * as arithmetic. The fixture defines catalogue images and strings on the ScriptCommandTest host;
 * Run executes a script, and Object and Button find what it made by id. Expectations compare
 * position and size through Rect, and also check the parent, the binding stored on the root and
 * the problems reported to the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Image.h"
#include "menus/NumericalTextWidget.h"
#include "tests/animation/ScriptCommandFixture.h"

namespace {

// Compares and prints position and size together, so a failing placement shows all four values.
struct Rect {
    float mX, mY;
    int mWidth, mHeight;
    bool operator==(const Rect&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r)
    {
        return out << r.mX << "," << r.mY << " " << r.mWidth << "x" << r.mHeight;
    }
};

Rect RectOf(const Widget& widget)
{
    return Rect{widget.mX, widget.mY, widget.mWidth, widget.mHeight};
}

class CreationCommandsTest : public ScriptCommandTest {
protected:
    CreationCommandsTest()
    {
        // These image sizes drive the expected rects below: ct-box is 20 by 10, ct-up and ct-down
        // are 40 by 20, and ct-framedUp is 30 by 12. A button of type ct-framed takes ct-framedUp
        // as its face.
        mBox = mHost.DefineImage("ct-box", 20, 10);
        mUp = mHost.DefineImage("ct-up", 40, 20);
        mDown = mHost.DefineImage("ct-down", 40, 20);
        mHost.DefineImage("ct-framedUp", 30, 12);
        mHost.DefineString("ct-play", "Play now");
    }

    std::shared_ptr<Image> mBox, mUp, mDown;
};

// One "add" of an image object (ct-box, 20 x 10) or "add-rect" and where
// the object is then.
struct PlacedCase {
    const char* mName;
    const char* mCommand;
    Rect mRect;
};

class PlacementTest : public CreationCommandsTest, public testing::WithParamInterface<PlacedCase> {};

TEST_P(PlacementTest, PutsTheObjectWhereItsAnchorSays)
{
    Run(GetParam().mCommand);
    const DynamicWidget* object = Object("o");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(RectOf(*object), GetParam().mRect);
    EXPECT_EQ(object->mParent, mHost.Root());
}

// x and y give the anchor. right and bottom subtract the full size, 30 - 20 = 10 and 40 - 10 = 30,
// and center subtracts half, 30 - 10 = 20 and 40 - 5 = 35. A negative width leaves the rectangle 0
// by 0 even though its height is positive.
INSTANTIATE_TEST_SUITE_P(
    Objects, PlacementTest,
    testing::Values(
        PlacedCase{"ImageAtItsCorner", "<add image='ct-box' x='30' y='40' id='o'/>", {30, 40, 20, 10}},
        PlacedCase{"ImageRightAndBottom", "<add image='ct-box' x='30' y='40' align='right' valign='bottom' id='o'/>",
                   {10, 30, 20, 10}},
        PlacedCase{"ImageCentred", "<add image='ct-box' x='30' y='40' align='center' valign='center' id='o'/>",
                   {20, 35, 20, 10}},
        PlacedCase{"ImageWithTextIsAnImage", "<add image='ct-box' text='ct-play' x='5' y='6' id='o'/>",
                   {5, 6, 20, 10}},
        PlacedCase{"ImageNamedEmptyHasNoSize", "<add image='' x='5' y='6' id='o'/>", {5, 6, 0, 0}},
        PlacedCase{"RectOfItsSize", "<add-rect width='8' height='6' x='3' y='4' id='o'/>", {3, 4, 8, 6}},
        PlacedCase{"RectRightAndCentre",
                   "<add-rect width='8' height='6' x='30' y='40' align='right' valign='center' id='o'/>",
                   {22, 37, 8, 6}},
        PlacedCase{"RectOfNegativeSizeIsNone", "<add-rect width='-8' height='6' x='3' y='4' id='o'/>", {3, 4, 0, 0}}),
    [](const testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.mName); });

TEST_F(CreationCommandsTest, AnImageObjectShowsTheCataloguesImageWithItsDepthOpacityAndZ)
{
    // An opacity of -0.5 is expected to come out as 0.5; depth sets mZOrder and z sets mZ. The
    // catalogue image is shared, not owned.
    Run("<add image='ct-box' opacity='-0.5' depth='3' z='2.5' id='o'/><add image='ct-nothing' id='p'/>");
    const DynamicWidget* object = Object("o");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->mImage, mBox.get());
    EXPECT_FALSE(object->mOwnsImage);
    EXPECT_FLOAT_EQ(object->mBaseOpacity, 0.5f);
    EXPECT_EQ(object->mZOrder, 3);
    EXPECT_FLOAT_EQ(object->mZ, 2.5f);
    // A name the catalogue lacks is no image, and a fault of the script.
    ASSERT_NE(Object("p"), nullptr);
    EXPECT_EQ(Object("p")->mImage, nullptr);
    EXPECT_EQ(mHost.Problems().size(), 1u);
}

TEST_F(CreationCommandsTest, ARectangleIsFilledExactlyWithItsColourAndOwnsItsImage)
{
    Run("<add-rect width='4' height='3' id='black'/>"
        "<add-rect width='2' height='2' red='1' green='0.5' alpha='0.5' opacity='0.25' id='tinted'/>");
    // Every pixel of each rectangle's owned image must equal the expected colour. black has no
    // colour arguments, while tinted sets red, green and alpha.
    for (const auto& [name, pixel] : {std::pair{"black", 0xFF000000u}, std::pair{"tinted", 0x7F7F3F00u}}) {
        DynamicWidget* object = Object(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(object->mImage, nullptr) << name;
        EXPECT_TRUE(object->mOwnsImage);
        const uint32_t* bits = object->mImage->GetBits();
        const int count = object->mImage->GetWidth() * object->mImage->GetHeight();
        EXPECT_EQ(std::count(bits, bits + count, pixel), count) << name;
    }
    EXPECT_FLOAT_EQ(Object("tinted")->mBaseOpacity, 0.25f);
}

// One "add" of a button and how the button comes out.
struct ButtonCase {
    const char* mName;
    const char* mCommand;
    Rect mRect;
    bool mDepress;
    // Checked on both axes.
    int mLabelShift;
    // How far the picture moves while the button is pressed.
    int mImageShift;
};

class ButtonPlacementTest : public CreationCommandsTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPlacementTest, SizesPlacesAndBindsTheButton)
{
    const ButtonCase& test = GetParam();
    Run(test.mCommand);
    ButtonWidget* button = Button("b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RectOf(*button), test.mRect);
    EXPECT_EQ(button->mParent, mHost.Root());
    // mDepress is expected only when a down-image is given.
    EXPECT_EQ(mHost.Root()->FindBinding("b")->mDepress, test.mDepress);
    EXPECT_EQ(button->mLabelDownShiftX, test.mLabelShift);
    EXPECT_EQ(button->mLabelDownShiftY, test.mLabelShift);
    EXPECT_EQ(button->mImageDownShift, test.mImageShift);
    // A button always has a pressed picture: its own or its normal one.
    EXPECT_EQ(button->mDownImage, test.mDepress ? mDown.get() : button->mUpImage);
}

// With the 40 by 20 face at x 100, y 50: center gives 100 - 20 = 80, right and bottom give 60 and
// 30, and valign center gives 50 - 10 = 40. ct-framed is 30 wide, so centring gives 85. Label-only
// buttons take 6 pixels per character and 16 per line. Play now is 48 wide, and align middle also
// centres it at 100 - 24 = 76. ab cd wrapped at 18 becomes two 12-wide lines, so 12 by 32.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonPlacementTest,
    testing::Values(
        ButtonCase{"LeftEdgeAtXWithoutAlign", "<add button='b' image='ct-up' x='100' y='50'/>", {100, 50, 40, 20},
                   false, 0, 1},
        ButtonCase{"CentredOnXWithCenter", "<add button='b' image='ct-up' x='100' y='50' align='center'/>",
                   {80, 50, 40, 20}, false, 0, 1},
        ButtonCase{"RightEdgeAtX", "<add button='b' image='ct-up' x='100' y='50' align='right' valign='bottom'/>",
                   {60, 30, 40, 20}, false, 0, 1},
        ButtonCase{"MiddleAtY", "<add button='b' image='ct-up' x='100' y='50' valign='center'/>", {100, 40, 40, 20},
                   false, 0, 1},
        ButtonCase{"FromItsImageBaseName", "<add button='b' type='ct-framed' x='100' y='50' align='center'/>",
                   {85, 50, 30, 12}, false, 0, 1},
        ButtonCase{"APressedImageActsOnReleaseAndShiftsTheLabel",
                   "<add button='b' image='ct-up' down-image='ct-down' x='10' y='5'/>", {10, 5, 40, 20}, true, 1, 1},
        ButtonCase{"WithoutOneItActsOnThePressAndShiftsThePicture",
                   "<add button='b' image='ct-up' down-button-offset='3' x='10' y='5'/>", {10, 5, 40, 20}, false, 0,
                   3},
        ButtonCase{"LabelOnlySizedToTheLocalisedLabel", "<add button='b' type='ct-plain' text='ct-play' x='100' y='5'/>",
                   {100, 5, 48, 16}, false, 0, 1},
        ButtonCase{"LabelOnlyCentredByAnyOtherAlign",
                   "<add button='b' type='ct-plain' text='ct-play' x='100' y='5' align='middle'/>", {76, 5, 48, 16},
                   false, 0, 1},
        ButtonCase{"LabelOnlyWrappedAtItsWidth",
                   "<add button='b' type='ct-plain' text='ab cd' lookup='false' width='18' x='100' y='5'/>",
                   {100, 5, 12, 32}, false, 0, 1}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.mName); });

TEST_F(CreationCommandsTest, TheFirstOfLaunchCallAndActionDecidesWhatTheButtonDoes)
{
    mHost.LoadScripts("<animation name=\"ct-target\"/>");
    // call outranks action for called, action applies when there is no call, and idle, with
    // neither, binds to nothing. The hover script is kept on the binding.
    Run("<add button='called' image='ct-up' call='ct-target' action='go' parameter='p' object='42'/>"
        "<add button='acting' image='ct-up' action='go' depth='2' hover='ct-target' leave='ct-target'/>"
        "<add button='idle' image='ct-up'/>");
    const ScriptBinding* called = mHost.Root()->FindBinding("called");
    ASSERT_NE(called, nullptr);
    EXPECT_EQ(called->mKind, BindingKind::Call);
    EXPECT_EQ(called->mTarget, "ct-target");
    EXPECT_EQ(called->mParameter, "p");
    const ScriptBinding* acting = mHost.Root()->FindBinding("acting");
    EXPECT_EQ(acting->mKind, BindingKind::Action);
    EXPECT_EQ(acting->mTarget, "go");
    EXPECT_EQ(acting->mHoverScript, "ct-target");
    EXPECT_EQ(acting->GetButton()->mZOrder, 2);
    EXPECT_EQ(mHost.Root()->FindBinding("idle")->mKind, BindingKind::None);
    // Drawn in z-order: the deeper button last.
    EXPECT_EQ(mHost.Root()->mChildren.back(), acting->GetButton());
}

TEST_F(CreationCommandsTest, LabelsFontsAndOptionsComeFromTheArguments)
{
    mHost.DefineFont("ct-wide", std::make_shared<RecordingFont>("ct-wide", mRuns, 10));
    // font-over names a font defined above, while font-down names one that does not exist, which
    // is the single problem expected. lookup false keeps ct-play as the literal label: 7
    // characters at 6 pixels each.
    Run("<add button='b' type='ct-plain' text='ct-play' lookup='false' font-over='ct-wide' font-down='ct-none'"
        " check-pixels='true' text-offset-x='2' text-offset-y='3' do-finger='false' sound='false'/>");
    ButtonWidget* button = Button("b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mLabel, "ct-play");
    EXPECT_EQ(button->mWidth, 7 * 6);
    EXPECT_TRUE(button->mAlphaHitTest);
    EXPECT_EQ(button->mLabelOffsetX, 2);
    EXPECT_EQ(button->mLabelOffsetY, 3);
    EXPECT_FALSE(button->mWantsHandCursor);
    EXPECT_FALSE(button->mSoundsOn);
    // The state with a font of its own shows it; the one whose font is
    // missing keeps the font in use.
    mHost.Hover(button->mId);
    EXPECT_EQ(button->GetFont()->StringWidth("a"), 10);
    EXPECT_EQ(mHost.Problems().size(), 1u);
}

TEST_F(CreationCommandsTest, MenuButtonsComeFromTheApplicationWhichMayMakeNone)
{
    auto face = mHost.DefineImage("ct-menuface", 100, 30);
    mApplication.mButtonImage = face.get();
    // A menu button takes its face from the application. The face is 100 by 30, and the wrap width
    // leaves the margin of 10 on each side: 100 - 20 = 80.
    Run("<define menu-margin='10'/><add button='b' type='menu' text='ct-play' x='200' y='7'/>");
    ButtonWidget* button = Button("b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(mApplication.mLabels, std::vector<std::string>{"ct-play"});
    EXPECT_EQ(RectOf(*button), (Rect{200, 7, 100, 30}));
    EXPECT_EQ(button->mWrapWidth, 100 - 2 * 10);

    // When the application makes no button, the add creates nothing and binds nothing, yet the
    // script goes on to define after.
    mApplication.mMakesButtons = false;
    Run("<add button='none' type='menu' text='ct-play'/><define after='1'/>");
    EXPECT_EQ(Button("none"), nullptr);
    EXPECT_EQ(mHost.Root()->FindBinding("none"), nullptr);
    EXPECT_EQ(mHost.Root()->GetVariable("after"), "1");
}

// Holds a value registered through RegisteredObject; a script can pass the handle's text as the
// integer to show.
struct Count {
    int mValue = 250;
    RegisteredObject<int> mEntry{&mValue};
};

TEST_F(CreationCommandsTest, ACounterShowsARegisteredNumberFourPixelsAboveItsY)
{
    mHost.DefineString("ct-money", "$%d");
    Count count;
    // The first counter reads the live value 250 through the handle stored in money. Its y of 20
    // becomes 16, four pixels up, with a line height of 16. The second counter passes 12345
    // directly, which names no registered entry, so it shows 0.
    Run("<define money='" + count.mEntry.GetHandle().ToText() +
        "'/><add template='ct-money' integer='money' font='sc-font' x='50' y='20' id='c'/>"
        "<add template='%d points' lookup='false' integer='12345' x='50' y='20' valign='bottom' depth='4' id='d'/>");
    const auto* shown = Object<NumericalTextWidget>("c");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), "$250");
    EXPECT_EQ(RectOf(*shown), (Rect{50, 16, 0, 16}));
    // A number that names nothing registered shows nothing live.
    const auto* forged = Object<NumericalTextWidget>("d");
    ASSERT_NE(forged, nullptr);
    EXPECT_EQ(forged->GetText(), "0 points");
    EXPECT_EQ(forged->mZOrder, 4);
}

TEST_F(CreationCommandsTest, AnAddOfNoKindIsArithmetic)
{
    // With no image, rect, button or template, add acts on the variable n: two adds give 2.000000,
    // and no child is created.
    AnimationWidget& root = Run("<add name='n' value='1'/><add name='n' value='1'/>");
    EXPECT_EQ(root.GetVariable("n"), "2.000000");
    EXPECT_TRUE(root.mChildren.empty());
}

} // namespace
