// The gallery writes into a folder a developer names, which may hold files
// of the developer's own: it clears only what a gallery wrote there.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SettingsStore.h"
#include "tests/content/Gallery.h"
#include "tests/content/GoldenImage.h"
#include "tests/support/FolderNames.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Gallery;
using testing_support::GoldenImage;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

// Two 2×2 frames of the same two pixel values, swapped. Comparing one against a golden taken from
// the other gives a mismatch at every pixel.
const testing_support::Frame kPicture{2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}};
const testing_support::Frame kOtherPicture{2, 2, {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu}};

// A developer's folder: a checkout or a picture folder, named in any script.
struct OwnFiles {
    // The folder's default initializer reads temp and name. It works only because both are
    // declared above it and so are set first.
    const TempFolder& temp;
    std::string name;
    fs::path folder = temp.Path() / name;

    void Lay() const
    {
        // Files a developer might keep: a .png and a docs/index.html carrying the gallery's title.
        // Neither is named by a gallery's index in the folder itself, so a gallery must leave
        // both.
        temp.WriteFile(name + "/notes.txt", "mine");
        temp.WriteFile(name + "/holiday.png", "a picture of mine");
        temp.WriteFile(name + "/.git/HEAD", "ref: refs/heads/main\n");
        temp.WriteFile(name + "/docs/index.html", "<title>Plenova gallery</title>");
    }
    void ExpectKept() const
    {
        EXPECT_EQ(TempFolder::ReadFile(folder / "notes.txt"), "mine");
        EXPECT_EQ(TempFolder::ReadFile(folder / "holiday.png"), "a picture of mine");
        EXPECT_EQ(TempFolder::ReadFile(folder / ".git" / "HEAD"), "ref: refs/heads/main\n");
        // Only existence is checked for docs/index.html, since the gallery never reads or rewrites
        // an index outside its own folder.
        EXPECT_TRUE(fs::exists(folder / "docs" / "index.html"));
    }
};

// Whether the index names the picture.
bool Names(const fs::path& index, const std::string& picture)
{
    // The quotes make the match exact to a src attribute value. The figcaption, which writes the
    // file name unquoted before a colon, does not match.
    return TempFolder::ReadFile(index).find("\"" + picture + "\"") != std::string::npos;
}

// Two runs one after the other: the second clears the first's pictures and
// index, and nothing else.
void ExpectTwoRunsKeepTheFolder(const fs::path& named, const OwnFiles& own)
{
    {
        // Each Add rewrites the index at once, and the destructor writes it once more. So after
        // this scope the index names title.png and menu.png.
        Gallery first(named);
        first.Add(kPicture, "title", "the title");
        first.Add(kPicture, "menu", "the menu");
    }
    EXPECT_TRUE(fs::exists(own.folder / "title.png"));
    EXPECT_TRUE(fs::exists(own.folder / "index.html"));
    {
        // The clearing happens in the constructor, in Open, before any Add. That is why the folder
        // is already empty of the first run's files here.
        Gallery second(named);
        EXPECT_FALSE(fs::exists(own.folder / "title.png")) << "the last gallery's picture stays";
        EXPECT_FALSE(fs::exists(own.folder / "index.html")) << "the last gallery's index stays";
        second.Add(kPicture, "title", "the title");
    }
    EXPECT_TRUE(fs::exists(own.folder / "title.png"));
    // menu.png was named only in the first run's index, so the second run removed it and did not
    // write it again.
    EXPECT_FALSE(fs::exists(own.folder / "menu.png"));
    own.ExpectKept();
}

TEST(GalleryFolderTest, ANamedFolderKeepsWhatNoGalleryWrote)
{
    // Three folder names, two of them with bytes beyond ASCII. The clearing and the index must
    // work the same for each.
    for (const char* name : {"Pictures", "Bilder-\xC3\xBC", "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB8\xD0\xBD\xD0\xBA\xD0\xB8"}) {
        SCOPED_TRACE(name);
        TempFolder temp;
        const OwnFiles own{temp, name};
        own.Lay();
        ExpectTwoRunsKeepTheFolder(own.folder, own);
    }
}

// The gallery is given "." rather than a full path, so every path it builds is relative to the
// current folder.
TEST(GalleryFolderTest, TheWorkingFolderLosesNothing)
{
    TempFolder temp;
    const OwnFiles own{temp, "checkout"};
    own.Lay();
    const fs::path started = fs::current_path();
    fs::current_path(own.folder);
    // The helper uses only EXPECT checks, which never return early, so the working folder is
    // always restored on the next line.
    ExpectTwoRunsKeepTheFolder(".", own);
    fs::current_path(started);
}

// Add writes the index naming a picture before the picture itself. A copy taken mid-run therefore
// holds an index that names title.png, as a killed run would leave it.
TEST(GalleryFolderTest, WhatARunStoppedHalfWayWroteIsClearedByTheNext)
{
    TempFolder temp;
    const fs::path stopped = temp.Path() / "stopped";
    {
        Gallery first(temp.Path() / "running");
        first.Add(kPicture, "title", "the title");
        // The folder as a run killed here leaves it.
        fs::copy(temp.Path() / "running", stopped);
    }
    {
        Gallery next(stopped);
        // Open in the next gallery read the copied index and removed title.png, before any Add.
        EXPECT_FALSE(fs::exists(stopped / "title.png"));
        next.Add(kPicture, "title", "the title");
    }
    EXPECT_TRUE(fs::exists(stopped / "title.png"));
}

// EXPECT_NONFATAL_FAILURE requires exactly one failure containing the text. The Add after the
// refusal must therefore add none: a stopped gallery returns an empty path silently.
TEST(GalleryFolderTest, AFolderWhoseIndexNoGalleryWroteIsRefused)
{
    TempFolder temp;
    const fs::path index = temp.WriteFile("site/index.html", "<title>My site</title>");
    EXPECT_NONFATAL_FAILURE(
        {
            Gallery gallery(temp.Path() / "site");
            gallery.Add(kPicture, "title", "the title");
        },
        "holds an index.html that no gallery wrote");
    EXPECT_EQ(TempFolder::ReadFile(index), "<title>My site</title>");
    EXPECT_FALSE(fs::exists(temp.Path() / "site" / "title.png"));
}

// With no index in the folder, Open succeeds. Add then finds a title.png it has no entry for and
// fails once. It writes neither the picture nor an index.
TEST(GalleryFolderTest, APictureOfTheSameNameThatNoGalleryWroteIsLeftAsItIs)
{
    TempFolder temp;
    const fs::path own = temp.WriteFile("title.png", "a picture of mine");
    EXPECT_NONFATAL_FAILURE(
        {
            Gallery gallery(temp.Path());
            gallery.Add(kPicture, "title", "the title");
        },
        "holds a title.png that no gallery wrote");
    EXPECT_EQ(TempFolder::ReadFile(own), "a picture of mine");
}

// Relative names are joined to the folder the test program started in, read once at start. Moving
// to another folder at 533 shows the current folder at call time is not used.
TEST(GalleryFolderTest, PlenovaGalleryIsReadAsTheShellThatSetItReadsIt)
{
    const fs::path build = "/build/gallery";
    const fs::path started = fs::current_path();
    struct Case {
        const char* named;
        fs::path folder;
    };
    const Case cases[] = {
        {nullptr, build},
        {"", build},
        {".", started / "."},
        {"pictures/\xD0\x93\xD0\xB0\xD0\xBB\xD0\xB5\xD1\x80\xD0\xB5\xD1\x8F", started / "pictures/\xD0\x93\xD0\xB0\xD0\xBB\xD0\xB5\xD1\x80\xD0\xB5\xD1\x8F"},
        {"/srv/gallery", "/srv/gallery"},
    };
    TempFolder elsewhere;
    fs::current_path(elsewhere.Path());
    for (const Case& c : cases)
        EXPECT_EQ(testing_support::GalleryFolder(c.named, build), c.folder) << (c.named ? c.named : "(unset)");
    fs::current_path(started);
}

TEST(GalleryFolderTest, AGoldensMismatchJoinsTheGalleryAndGoesWithIt)
{
    TempFolder temp;
    const fs::path folder = temp.Path() / "gallery of \xD0\x98\xD0\xB3\xD1\x80\xD1\x8B";
    {
        const ScopedEnvironment update("PLENOVA_UPDATE_GOLDENS", "1");
        // With updating on, the comparison writes kPicture as the golden in temp and succeeds. The
        // mismatch below is measured against it.
        ASSERT_TRUE(GoldenImage("scene", 1, temp.Path().string(), temp.Path().string()).Compare(kPicture));
    }
    const ScopedEnvironment noUpdate("PLENOVA_UPDATE_GOLDENS", nullptr);
    {
        Gallery gallery(folder);
        const testing::AssertionResult matches =
            GoldenImage("scene", 1, gallery.Keeper("the scene"), temp.Path().string()).Compare(kOtherPicture);
        EXPECT_NE(std::string(matches.message()).find((folder / "scene_difference.png").string()), std::string::npos)
            << matches.message();
    }
    for (const char* picture : {"scene_actual.png", "scene_difference.png"}) {
        EXPECT_TRUE(fs::is_regular_file(folder / picture)) << picture;
        EXPECT_TRUE(Names(folder / "index.html", picture)) << picture;
    }
    // Constructing a new gallery clears what the last one's index named, so the mismatch pictures
    // go with it.
    Gallery next(folder);
    EXPECT_FALSE(fs::exists(folder / "scene_actual.png"));
}

// The process's umask while it lives.
class ScopedUmask {
public:
    // umask returns the mask it replaces; the destructor puts that one back.
    explicit ScopedUmask(mode_t mask) : mBefore(umask(mask)) {}
    ~ScopedUmask() { umask(mBefore); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mBefore;
};

// As "ls" and "chmod" write them, so that a mismatch reads at a glance.
std::string Octal(mode_t mode)
{
    std::ostringstream text;
    // Zero-padded to four octal digits: a mode of 0644 prints as "0644".
    text << std::oct << std::setw(4) << std::setfill('0') << mode;
    return text.str();
}

std::string PermissionBits(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
    // st_mode.
    return Octal(info.st_mode & 07777);
}

// The gallery is for others to look at, as a web server serving the build
// folder: its index may be read by whoever may read its pictures. A player's
// settings stay the player's alone whatever the umask.
TEST(GalleryFolderTest, TheIndexIsAsReadableAsItsPicturesAndSettingsStayPrivate)
{
    // For mask 027 a new file gets 0666 & ~027 = 0640. The index, replaced whole, must match the
    // picture under each mask.
    for (const mode_t mask : {022, 027, 002, 077}) {
        SCOPED_TRACE("umask " + Octal(mask));
        const ScopedUmask umask(mask);
        TempFolder temp;
        const fs::path folder = temp.Path() / "gallery of \xD0\x98\xD0\xB3\xD1\x80\xD1\x8B";
        // The temporary Gallery is destroyed at the end of this statement, so its final index is
        // written before the modes are read.
        Gallery(folder).Add(kPicture, "title", "the title");
        platform::SettingsStore settings(temp.Path());
        ASSERT_TRUE(settings.WriteString("SOFTWARE\\Kovatro\\Plenova", "Language", "en"));

        const std::string newFileMode = Octal(0666 & ~mask);
        EXPECT_EQ(PermissionBits(folder / "title.png"), newFileMode);
        EXPECT_EQ(PermissionBits(folder / "index.html"), newFileMode);
        EXPECT_EQ(PermissionBits(settings.FilePath()), "0600");
    }
}

// Files grow no larger than this while it lives, as on a full disk: a
// write past the limit fails rather than stopping the process.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with EFBIG instead of ending the
    // process. Only the soft limit is lowered, so the destructor can raise it back.
    explicit FileSizeLimit(rlim_t bytes) : mIgnoredBefore(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &mBefore);
        rlimit limited = mBefore;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mBefore);
        std::signal(SIGXFSZ, mIgnoredBefore);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mBefore{};
    void (*mIgnoredBefore)(int);
};

// Runs the work on a thread of its own whose file access is a plain user's:
// the folders' permission bits hold for it even when the tests run as root.
void AsAPlainUser(const std::function<void()>& work)
{
    // The thread takes work by reference, which is safe only because join waits before
    // AsAPlainUser returns.
    std::thread([&work] {
        // Per thread, and it drops the rights that pass over permission bits.
        setfsuid(65534);
        work();
    }).join();
}

// A run alone after the case writes each picture, with no failure.
void ExpectARunAlonePasses(const fs::path& folder)
{
    {
        // Run after a trial, a fresh gallery must add all three pictures and leave credits.png in
        // the index. This shows the trial left the folder usable.
        Gallery alone(folder);
        for (const char* name : {"title", "menu", "credits"})
            EXPECT_FALSE(alone.Add(kPicture, name, name).empty()) << name;
    }
    EXPECT_NE(TempFolder::ReadFile(folder / "index.html").find("credits.png"), std::string::npos);
}

// Where a case works: its gallery's folder, and the temporary folder that
// holds it for what lies outside.
struct Place {
    const TempFolder& temp;
    fs::path folder;
};

// What the folder holds before the case's run, what the run does, the one
// failure it gives (what follows the folder's name in it; none when empty),
// and what it leaves.
struct Trial {
    const char* name;
    std::function<void(const Place&)> lay;
    std::function<void(const Place&)> run;
    const char* says;
    std::function<void(const Place&)> expectLeft;
};

// gtest finds this by argument-dependent lookup to print a Trial parameter. Otherwise it would
// print the struct's raw bytes.
void PrintTo(const Trial& trial, std::ostream* out)
{
    *out << trial.name;
}

const Trial kTrials[] = {
    {"AFailedWriteLeavesTheLastIndex", [](const Place&) {},
     [](const Place& place) {
         Gallery gallery(place.folder);
         gallery.Add(kPicture, "title", "the title");
         // title.png and its index are already written. With the limit at zero, the next
         // WriteIndex fails with EFBIG and the gallery stops before menu.png is written. full is
         // destroyed before gallery, but the stopped gallery writes no index in its destructor.
         const FileSizeLimit full(0);
         gallery.Add(kPicture, "menu", "the menu");
     },
     "cannot take its index.html: File too large",
     [](const Place& place) {
         EXPECT_TRUE(Names(place.folder / "index.html", "title.png"));
         EXPECT_FALSE(Names(place.folder / "index.html", "menu.png"));
         EXPECT_FALSE(fs::exists(place.folder / "menu.png"));
         ExpectARunAlonePasses(place.folder);
     }},
    {"TwoRunsAtOnceWriteOneGallery", [](const Place&) {},
     [](const Place& place) {
         Gallery first(place.folder);
         first.Add(kPicture, "title", "the title");
         {
             // While first holds the folder's lock, second's Open gets EWOULDBLOCK and stops. Both
             // of its Adds return empty paths, and first goes on unhindered afterwards.
             Gallery second(place.folder);
             EXPECT_TRUE(second.Add(kPicture, "title", "the title").empty());
             EXPECT_TRUE(second.Add(kPicture, "credits", "the credits").empty());
         }
         first.Add(kPicture, "menu", "the menu");
     },
     "is being written by another gallery run",
     [](const Place& place) {
         EXPECT_FALSE(fs::exists(place.folder / "credits.png"));
         ExpectARunAlonePasses(place.folder);
     }},
    {"ALinkBesideTheIndexIsNotWrittenThrough",
     [](const Place& place) {
         const fs::path outside = place.temp.WriteFile("outside.html", "mine");
         fs::create_directories(place.folder);
         // A link under the name index.html.part, pointing outside the folder. Writing the index
         // must neither follow it nor remove it.
         fs::create_symlink(outside, place.folder / "index.html.part");
     },
     [](const Place& place) { Gallery(place.folder).Add(kPicture, "title", "the title"); }, "",
     [](const Place& place) {
         EXPECT_EQ(TempFolder::ReadFile(place.temp.Path() / "outside.html"), "mine");
         EXPECT_TRUE(fs::is_symlink(place.folder / "index.html.part"));
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place.folder / "index.html")));
         EXPECT_TRUE(Names(place.folder / "index.html", "title.png"));
     }},
    {"AnIndexRemovesOnlyPictures",
     [](const Place& place) {
         // TempFolder::WriteFile takes a path under temp, so only the folder's last name is joined
         // here.
         const fs::path folder = place.folder.filename();
         std::string index = "<title>Plenova gallery</title>";
         // The index names non-picture files and a folder. Only old.png matches a plain name
         // ending in .png, so only it may be removed.
         for (const char* file : {"notes.txt", "Makefile", ".git", "old.png"}) {
             place.temp.WriteFile((folder / file).string(), file);
             index += std::string("<img src=\"") + file + "\">";
         }
         place.temp.WriteFile((folder / "index.html").string(), index);
     },
     [](const Place& place) { Gallery(place.folder).Add(kPicture, "title", "the title"); }, "",
     [](const Place& place) {
         for (const char* file : {"notes.txt", "Makefile", ".git"})
             EXPECT_EQ(TempFolder::ReadFile(place.folder / file), file);
         EXPECT_FALSE(fs::exists(place.folder / "old.png"));
     }},
    {"ARefusedFolderTakesNoGoldensMismatch",
     [](const Place& place) {
         const fs::path folder = place.folder.filename();
         place.temp.WriteFile((folder / "index.html").string(), "<title>My site</title>");
         place.temp.WriteFile((folder / "scene_actual.png").string(), "a picture of mine");
         place.temp.WriteFile((folder / "scene_difference.png").string(), "another of mine");
         const ScopedEnvironment update("PLENOVA_UPDATE_GOLDENS", "1");
         // The golden is laid in temp before the run, so the run's comparison mismatches rather
         // than creating one.
         ASSERT_TRUE(GoldenImage("scene", 1, place.temp.Path().string(), place.temp.Path().string()).Compare(kPicture));
     },
     [](const Place& place) {
         const ScopedEnvironment noUpdate("PLENOVA_UPDATE_GOLDENS", nullptr);
         Gallery gallery(place.folder);
         const testing::AssertionResult matches =
             GoldenImage("scene", 1, gallery.Keeper("the scene"), place.temp.Path().string()).Compare(kOtherPicture);
         EXPECT_FALSE(matches);
         EXPECT_NE(std::string(matches.message()).find("could not be kept"), std::string::npos) << matches.message();
     },
     "holds an index.html that no gallery wrote",
     [](const Place& place) {
         EXPECT_EQ(TempFolder::ReadFile(place.folder / "scene_actual.png"), "a picture of mine");
         EXPECT_EQ(TempFolder::ReadFile(place.folder / "scene_difference.png"), "another of mine");
     }},
    {"ALongNameInAnIndexIsReadPast",
     [](const Place& place) {
         const fs::path folder = place.folder.filename();
         place.temp.WriteFile((folder / "old.png").string(), "an old gallery's picture");
         // A 100000-character name before old.png. The parser must read past it to the next src:
         // the long-named file does not exist, and removing it is quiet.
         place.temp.WriteFile((folder / "index.html").string(), "<title>Plenova gallery</title><img src=\"" +
                                                                    std::string(100'000, 'a') +
                                                                    ".png\"><img src=\"old.png\">");
     },
     [](const Place& place) { Gallery(place.folder).Add(kPicture, "title", "the title"); }, "",
     [](const Place& place) {
         EXPECT_FALSE(fs::exists(place.folder / "old.png"));
         EXPECT_TRUE(Names(place.folder / "index.html", "title.png"));
     }},
    {"AFolderItCannotWriteFailsOnce",
     [](const Place& place) {
         fs::create_directories(place.folder);
         // Others get search rights on temp so the plain user can reach the folder. The folder
         // itself loses its owner's write bit.
         fs::permissions(place.temp.Path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
         fs::permissions(place.folder, fs::perms::owner_write, fs::perm_options::remove);
     },
     [](const Place& place) {
         // Writing the index fails with EACCES and the gallery stops. The later two Adds return
         // empty without adding failures, so exactly one is reported.
         AsAPlainUser([&place] {
             Gallery gallery(place.folder);
             for (const char* name : {"title", "menu", "credits"})
                 gallery.Add(kPicture, name, name);
         });
     },
     "cannot take its index.html: Permission denied",
     [](const Place& place) { EXPECT_TRUE(fs::is_empty(place.folder)); }},
};

class GalleryTrialTest : public testing::TestWithParam<std::tuple<Trial, testing_support::FolderName>> {};

TEST_P(GalleryTrialTest, WritesOnlyItsOwnAndSaysWhyOnce)
{
    const auto& [trial, name] = GetParam();
    TempFolder temp;
    // Each trial runs in a folder named with one of the shared folder names, so paths with those
    // characters are tried against every case.
    const Place place{temp, temp.Path() / ("gallery of " + name.name)};
    trial.lay(place);
    testing::TestPartResultArray failures;
    {
        // INTERCEPT_ALL_THREADS is needed because one trial fails on the thread AsAPlainUser
        // starts. The failures are collected here, not reported, so they can be counted.
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        trial.run(place);
    }
    std::string said;
    for (int i = 0; i < failures.size(); ++i)
        said += std::string(failures.GetTestPartResult(i).message()) + "\n";
    // With says empty, find("") returns 0 and the next check passes, so only the count of zero
    // matters. Otherwise the text matches Fail's "<folder> <why>".
    const std::string says = std::string(trial.says).empty() ? "" : place.folder.string() + " " + trial.says;
    EXPECT_EQ(failures.size(), says.empty() ? 0 : 1) << said;
    EXPECT_NE(said.find(says), std::string::npos) << said;
    trial.expectLeft(place);
}

// Every trial runs with every folder name. A case is named by the trial's name and the folder
// name's script field joined by an underscore, e.g. AnIndexRemovesOnlyPictures_ followed by the
// script.
INSTANTIATE_TEST_SUITE_P(GalleryFolder, GalleryTrialTest,
                         testing::Combine(testing::ValuesIn(kTrials), testing::ValuesIn(testing_support::kFolderNames)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).script;
                         });

} // namespace
