// The sprite sheets of the persons and of the figures in the stalls: each
// is one skeleton in one set of looks, posed cel by cel.
#include <map>

#include "tools/artgen/Artwork.h"
#include "tools/artgen/FigurePoses.h"
#include "tools/artgen/FigureProps.h"
#include "tools/artgen/Sheet.h"

namespace {

// Every sheet's cel: the figure's feet on the ground point, room above for
// a tall hat and below for a cart pushed toward the viewer.
constexpr int kFigureCelWidth = 64;
// A cel is 64 by 84. The ground point sits centred across it, with 68 px above for the body and
// hat and 16 px below.
constexpr int kFigureCelHeight = 84;
constexpr Point kGround{32, 68};
// Each pose function receives frame 0 to 7 together with this count, so a cycle can close on
// itself.
constexpr int kFrames = 8;

// Facing the item a person works at (up and right, as the grid's -y step),
// and facing out of a stall toward its customers (down and left, +y).
constexpr double kTowardItem = -45;
// This is kTowardItem plus 180, the opposite way.
constexpr double kTowardCustomers = 135;

// Skin, hair and clothing colours shared by the customer, worker, server and other looks below.
const Colour kSkinLight = Colour::Hex("#f3c9a2");
const Colour kSkinWarm = Colour::Hex("#e0a77c");
const Colour kSkinTan = Colour::Hex("#b97c52");
const Colour kSkinDeep = Colour::Hex("#7e4f33");
const Colour kHairBrown = Colour::Hex("#5b3820");
const Colour kHairBlack = Colour::Hex("#2e2422");
const Colour kHairBlond = Colour::Hex("#e2b04a");
const Colour kHairAuburn = Colour::Hex("#b2502b");
const Colour kHairGrey = Colour::Hex("#c9c4bd");
const Colour kDenim = Colour::Hex("#3d5f9e");
const Colour kShoes = Colour::Hex("#5a3a28");
const Colour kStraw = Colour::Hex("#ecc870");

using Props = std::function<std::vector<FigureProp>(const FigureFrame&, const FigureHands&)>;
using PoseFunction = FigurePose (*)(double heading, int frame, int frames);

// Every figure gets the same shoes. Hat, apron, skirt, shorts and sleeves keep FigureLooks'
// defaults until a caller sets them.
FigureLooks Looks(Colour skin, Colour hair, HairStyle style, Colour shirt, Colour legs)
{
    FigureLooks looks;
    looks.skin = skin;
    looks.hair = hair;
    looks.hairStyle = style;
    looks.shirt = shirt;
    looks.legs = legs;
    looks.shoes = kShoes;
    return looks;
}

// Takes the looks by value and returns the changed copy, so a base look is left as it was and
// calls can nest.
FigureLooks WithHat(FigureLooks looks, Hat hat, Colour colour, Colour band)
{
    looks.hat = hat;
    looks.hatColour = colour;
    looks.hatBand = band;
    return looks;
}

// Sets only the apron; a skirt or hat must be set separately, before or after.
FigureLooks WithApron(FigureLooks looks, Colour apron)
{
    looks.apron = true;
    looks.apronColour = apron;
    return looks;
}

// The six customers: three men and three women.
std::map<std::string, FigureLooks> CustomerLooks()
{
    // This look and the three women's are built first because a field must be set on each before
    // it goes into the map.
    FigureLooks maleC = Looks(kSkinLight, kHairGrey, HairStyle::Short, palette::kTeal, palette::kCream.Shaded(0.15));
    maleC.shorts = true;
    FigureLooks femaleA = Looks(kSkinWarm, kHairAuburn, HairStyle::Long, palette::kViolet, palette::kViolet.Shaded(0.2));
    femaleA.skirt = true;
    FigureLooks femaleB = Looks(kSkinLight, kHairBlond, HairStyle::Ponytail, palette::kOrange, palette::kTeal);
    femaleB.skirt = true;
    FigureLooks femaleC = Looks(kSkinDeep, kHairBlack, HairStyle::Bun, palette::kYellow, palette::kRed);
    femaleC.skirt = true;
    // std::map keeps its keys sorted, so looping over it gives female_a to female_c before male_a
    // to male_c, whatever order they are written in here.
    return {
        {"male_a", Looks(kSkinWarm, kHairBrown, HairStyle::Short, palette::kRed, kDenim)},
        {"male_b", Looks(kSkinDeep, kHairBlack, HairStyle::Curly, palette::kYellow, palette::kWoodDark)},
        {"male_c", WithHat(maleC, Hat::SunHat, kStraw, palette::kRed)},
        {"female_a", femaleA},
        {"female_b", femaleB},
        {"female_c", femaleC},
    };
}

// The fair's own staff wear teal with a cream-brimmed cap.
FigureLooks WorkerLooks()
{
    FigureLooks looks = Looks(kSkinTan, kHairBrown, HairStyle::Short, palette::kTeal, palette::kWoodDark);
    // A teal-edge cap with a cream band.
    return WithHat(looks, Hat::Cap, palette::kTealEdge, palette::kCream);
}

// Every figure sheet is kFrames cels across and rows cels down. The callback receives the row and
// frame of the cel to draw.
Svg Sheet(int rows, const std::function<void(Svg&, int row, int frame)>& cel)
{
    return DrawSheet({kFrames, rows, kFigureCelWidth, kFigureCelHeight}, cel);
}

// Eight rows of walking, one per direction.
Svg WalkSheet(const FigureLooks& looks, PoseFunction pose, const Props& props = {})
{
    // RowHeading turns each of the 8 rows into a direction, and the same pose function walks every
    // row.
    return Sheet(8, [&](Svg& svg, int row, int frame) {
        DrawFigure(svg, kGround, looks, pose(RowHeading(row), frame, kFrames), props);
    });
}

// One row per pose, all facing one way.
Svg PoseSheet(const FigureLooks& looks, double heading, const std::vector<std::pair<PoseFunction, Props>>& rows)
{
    // The number of rows comes from the list. A row with no props passes an empty Props.
    return Sheet(int(rows.size()), [&](Svg& svg, int row, int frame) {
        DrawFigure(svg, kGround, looks, rows[size_t(row)].first(heading, frame, kFrames), rows[size_t(row)].second);
    });
}

// Who serves in each food stall, and in what, by the stall kind.
struct ServerLooks {
    // The stall kind; it becomes the artwork name after "server_", as in "server_apples".
    const char* kind;
    FigureLooks looks;
    // The colour of the treat handed over in the third row of the server's sheet.
    Colour treat;
};

std::vector<ServerLooks> Servers()
{
    FigureLooks apples = WithApron(Looks(kSkinTan, kHairBrown, HairStyle::Short, palette::kRed, kDenim), palette::kCream);
    FigureLooks dairy = WithApron(Looks(kSkinLight, kHairBlond, HairStyle::Bob, palette::kBlue, palette::kWoodDark),
                                  palette::kWhite);
    FigureLooks popcorn = WithApron(Looks(kSkinWarm, kHairBlack, HairStyle::Short, palette::kRed, palette::kWoodDark),
                                    palette::kYellow);
    FigureLooks bakery = WithApron(Looks(kSkinWarm, kHairAuburn, HairStyle::Short, palette::kWhite,
                                         palette::kWoodDark),
                                   palette::kOrange);
    FigureLooks icecream = WithApron(Looks(kSkinDeep, kHairBlack, HairStyle::Ponytail, palette::kTeal, palette::kCream),
                                     palette::kWhite);
    // Set after WithApron, which sets only the apron.
    icecream.skirt = true;
    FigureLooks sweets = WithApron(Looks(kSkinLight, kHairAuburn, HairStyle::Bun, palette::kViolet, palette::kViolet),
                                   palette::kCream);
    // The only server look not passed through WithHat.
    sweets.skirt = true;
    return {
        {"apples", WithHat(apples, Hat::SunHat, kStraw, palette::kRed), palette::kRed},
        {"dairy", WithHat(dairy, Hat::Cap, palette::kBlue, palette::kWhite), palette::kWhite},
        {"popcorn", WithHat(popcorn, Hat::PaperHat, palette::kWhite, palette::kRed), palette::kYellow},
        {"bakery", WithHat(bakery, Hat::ChefHat, palette::kWhite, palette::kWhite), palette::kOrange},
        {"icecream", WithHat(icecream, Hat::PaperHat, palette::kWhite, palette::kTeal), palette::kTeal.Lit(0.4)},
        {"sweets", sweets, palette::kRed},
    };
}

} // namespace

// Collects every figure sheet as a named artwork whose drawing is held in a lambda. Each lambda
// captures its looks and counts by copy, so it needs no local or temporary from this function.
std::vector<Artwork> FigureArtworks()
{
    std::vector<Artwork> artworks;
    for (const auto& [name, customerLooks] : CustomerLooks()) {
        // Each customer has two sheets: walk01, a plain walk, and walk02, a carrying walk with a
        // red shopping bag.
        artworks.push_back(PlainArtwork(name + "_walk01", [looks = customerLooks] { return WalkSheet(looks, WalkPose); }));
        artworks.push_back(PlainArtwork(name + "_walk02", [looks = customerLooks] {
            return WalkSheet(looks, CarryPose, [](const FigureFrame&, const FigureHands& hands) {
                return std::vector<FigureProp>{ShoppingBag(hands, palette::kRed)};
            });
        }));
    }

    const FigureLooks worker = WorkerLooks();
    artworks.push_back(PlainArtwork("worker_walk01", [worker] { return WalkSheet(worker, WalkPose); }));
    // These are indexed by the crate count 0 to 3, the range HandCart takes; the names must stay
    // in that order.
    const char* const cartLoads[] = {"worker_walk03_empty", "worker_walk03_a", "worker_walk03_b", "worker_walk03_c"};
    for (int crates = 0; crates < 4; ++crates)
        artworks.push_back(PlainArtwork(cartLoads[crates], [worker, crates] {
            // The crate count is copied into the props lambda, so each of the four sheets keeps
            // its own load.
            return WalkSheet(worker, PushPose, [crates](const FigureFrame& frame, const FigureHands& hands) {
                return HandCart(frame, hands, crates);
            });
        }));
    // The empty sack uses CarryPose and the full sack uses WalkPose. Both draw JanitorKit with the
    // matching flag.
    for (bool full : {false, true})
        artworks.push_back(PlainArtwork(full ? "worker_walk04_full" : "worker_walk04_empty", [worker, full] {
            return WalkSheet(worker, full ? WalkPose : CarryPose,
                             [full](const FigureFrame& frame, const FigureHands& hands) {
                                 return JanitorKit(frame, hands, full);
                             });
        }));
    // A single row of idling that faces the item being worked on.
    artworks.push_back(PlainArtwork("worker_idle01", [worker] { return PoseSheet(worker, kTowardItem, {{IdlePose, {}}}); }));
    // The worker waits beside an empty cart, facing the item.
    artworks.push_back(PlainArtwork("worker_idle03", [worker] {
        return PoseSheet(worker, kTowardItem, {{WaitPose, [](const FigureFrame& frame, const FigureHands& hands) {
                                                    return HandCart(frame, hands, 0);
                                                }}});
    }));
    // Two work sheets: worka uses a mallet in both hands, and workb a hammer and a board.
    artworks.push_back(PlainArtwork("worker_worka", [worker] {
        return PoseSheet(worker, kTowardItem, {{MalletPose, [](const FigureFrame&, const FigureHands& hands) {
                                                    return std::vector<FigureProp>{Mallet(hands)};
                                                }}});
    }));
    artworks.push_back(PlainArtwork("worker_workb", [worker] {
        return PoseSheet(worker, kTowardItem,
                         {{HammerPose, [](const FigureFrame&, const FigureHands& hands) { return HammerAndBoard(hands); }}});
    }));

    // One sheet per stall kind, with three rows facing the customers: idle, working at the
    // counter, and handing over a treat.
    for (const ServerLooks& server : Servers()) {
        artworks.push_back(PlainArtwork(std::string("server_") + server.kind, [server] {
            // Only the colour is copied into the hand-over lambda.
            const Colour treat = server.treat;
            return PoseSheet(server.looks, kTowardCustomers,
                             {{IdlePose, {}},
                              {CounterWorkPose, {}},
                              {HandOverPose, [treat](const FigureFrame&, const FigureHands& hands) {
                                   return std::vector<FigureProp>{Treat(hands, treat)};
                               }}});
        }));
    }

    // The drink worker gets a white apron and a blue cap, and two rows: idle, then pouring from a
    // jug.
    FigureLooks drinks = WithApron(Looks(kSkinWarm, kHairBlond, HairStyle::Ponytail, palette::kBlue, palette::kCream),
                                   palette::kWhite);
    drinks = WithHat(drinks, Hat::Cap, palette::kBlue, palette::kWhite);
    artworks.push_back(PlainArtwork("drink_worker", [drinks] {
        return PoseSheet(drinks, kTowardCustomers,
                         {{IdlePose, {}},
                          {PourPose, [](const FigureFrame&, const FigureHands& hands) {
                               return std::vector<FigureProp>{Jug(hands)};
                           }}});
    }));

    // The judge is the one figure with long sleeves; a bowler hat with a red band is added next.
    FigureLooks judge = Looks(kSkinLight, kHairGrey, HairStyle::Short, Colour::Hex("#4b4f7a"), Colour::Hex("#3a3d5c"));
    judge.longSleeves = true;
    judge = WithHat(judge, Hat::Bowler, Colour::Hex("#3b3340"), palette::kRed);
    artworks.push_back(PlainArtwork("judge", [judge] {
        return PoseSheet(judge, kTowardCustomers,
                         {{IdlePose, {}},
                          {JudgePose, [](const FigureFrame&, const FigureHands& hands) { return Clipboard(hands); }}});
    }));

    // The office worker has no hat and uses the judge's clipboard, with ExplainPose in place of
    // JudgePose.
    FigureLooks office = Looks(kSkinDeep, kHairBlack, HairStyle::Curly, palette::kTeal, palette::kWoodDark);
    artworks.push_back(PlainArtwork("office_worker", [office] {
        return PoseSheet(office, kTowardCustomers,
                         {{IdlePose, {}},
                          {ExplainPose, [](const FigureFrame&, const FigureHands& hands) { return Clipboard(hands); }}});
    }));

    // The three band members share the red and cream uniform and band hat and differ in skin and
    // hair. The drum goes to band, the trumpet to bandLight and the tuba to bandDark.
    const FigureLooks band =
        WithHat(Looks(kSkinWarm, kHairBrown, HairStyle::Short, palette::kRed, palette::kCream), Hat::BandHat,
                palette::kRed, palette::kYellow);
    const FigureLooks bandDark =
        WithHat(Looks(kSkinDeep, kHairBlack, HairStyle::Short, palette::kRed, palette::kCream), Hat::BandHat,
                palette::kRed, palette::kYellow);
    const FigureLooks bandLight =
        WithHat(Looks(kSkinLight, kHairBlond, HairStyle::Bob, palette::kRed, palette::kCream), Hat::BandHat,
                palette::kRed, palette::kYellow);
    artworks.push_back(PlainArtwork("band_drum", [band] {
        return PoseSheet(band, kTowardCustomers,
                         {{DrumPose, [](const FigureFrame& frame, const FigureHands& hands) { return Drum(frame, hands); }}});
    }));
    artworks.push_back(PlainArtwork("band_trumpet", [bandLight] {
        // The trumpet and tuba are placed by the figure's frame alone; the hands are ignored.
        return PoseSheet(bandLight, kTowardCustomers, {{TrumpetPose, [](const FigureFrame& frame, const FigureHands&) {
                                                            return std::vector<FigureProp>{Trumpet(frame)};
                                                        }}});
    }));
    artworks.push_back(PlainArtwork("band_tuba", [bandDark] {
        return PoseSheet(bandDark, kTowardCustomers, {{TubaPose, [](const FigureFrame& frame, const FigureHands&) {
                                                         return std::vector<FigureProp>{Tuba(frame)};
                                                     }}});
    }));
    return artworks;
}
