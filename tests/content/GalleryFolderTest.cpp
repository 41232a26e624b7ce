// The gallery writes into a folder a developer names, which may hold files
// of the developer's own: it clears only what a gallery wrote there.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/content/Gallery.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Gallery;
using testing_support::TempFolder;

const testing_support::Frame kPicture{2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}};

// A developer's folder: a checkout or a picture folder, named in any script.
struct OwnFiles {
    const TempFolder& temp;
    std::string name;
    fs::path folder = temp.Path() / name;

    void Lay() const
    {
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
        EXPECT_TRUE(fs::exists(folder / "docs" / "index.html"));
    }
};

// Two runs one after the other: the second clears the first's pictures and
// index, and nothing else.
void ExpectTwoRunsKeepTheFolder(const fs::path& named, const OwnFiles& own)
{
    {
        Gallery first(named);
        first.Add(kPicture, "title", "the title");
        first.Add(kPicture, "menu", "the menu");
    }
    EXPECT_TRUE(fs::exists(own.folder / "title.png"));
    EXPECT_TRUE(fs::exists(own.folder / "index.html"));
    {
        Gallery second(named);
        EXPECT_FALSE(fs::exists(own.folder / "title.png")) << "the last gallery's picture stays";
        EXPECT_FALSE(fs::exists(own.folder / "index.html")) << "the last gallery's index stays";
        second.Add(kPicture, "title", "the title");
    }
    EXPECT_TRUE(fs::exists(own.folder / "title.png"));
    EXPECT_FALSE(fs::exists(own.folder / "menu.png"));
    own.ExpectKept();
}

TEST(GalleryFolderTest, ANamedFolderKeepsWhatNoGalleryWrote)
{
    for (const char* name : {"Pictures", "Bilder-\xC3\xBC", "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB8\xD0\xBD\xD0\xBA\xD0\xB8"}) {
        SCOPED_TRACE(name);
        TempFolder temp;
        const OwnFiles own{temp, name};
        own.Lay();
        ExpectTwoRunsKeepTheFolder(own.folder, own);
    }
}

TEST(GalleryFolderTest, TheWorkingFolderLosesNothing)
{
    TempFolder temp;
    const OwnFiles own{temp, "checkout"};
    own.Lay();
    const fs::path started = fs::current_path();
    fs::current_path(own.folder);
    ExpectTwoRunsKeepTheFolder(".", own);
    fs::current_path(started);
}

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
        EXPECT_FALSE(fs::exists(stopped / "title.png"));
        next.Add(kPicture, "title", "the title");
    }
    EXPECT_TRUE(fs::exists(stopped / "title.png"));
}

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

} // namespace
