#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderLock.h"
#include "tests/content/Frame.h"
#include "tests/content/GoldenImage.h"

namespace testing_support {

// The pictures of one run, written into one folder with an index page that
// names each, kept up to date as each is added. The folder may be one a
// developer keeps other files in: what the last gallery there wrote (the
// pictures its index names, and the index) goes first, and nothing else is
// touched. A gallery writes only its index and its pictures, never through
// a link nor over a file it did not write. A folder whose index.html no
// gallery wrote, or that another gallery is writing at the time, is refused,
// as a failure that names it, and nothing is written there; a write that
// fails is one failure, and the gallery stops with its last index in place.
class Gallery {
public:
    explicit Gallery(std::filesystem::path folder);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    // The picture's path, or an empty one when it is not written.
    std::filesystem::path Add(const Frame& frame, const std::string& name, const std::string& caption);
    // Adds a golden's mismatch pictures under the caption given.
    GoldenImage::PictureKeeper Keeper(const std::string& caption);

private:
    struct Entry {
        std::string file;
        std::string caption;
    };

    // Why the folder is refused; empty when the gallery may write there.
    std::string Open();
    // False when the folder's index is not a gallery's.
    bool RemoveLastGallery() const;
    bool WriteIndex();
    void Fail(const std::string& why) const;
    // A failure after which nothing more is written.
    void Stop(const std::string& why);

    std::filesystem::path mFolder;
    // Held for the gallery's life: one run at a time writes a folder.
    std::optional<platform::FolderLock> mLock;
    bool mStopped = false;
    std::vector<Entry> mEntries;
};

// The folder that a PLENOVA_GALLERY of this value names, a relative name
// read in the folder the tests were started in, as the shell that set it
// reads it (the game moves the working folder); the build's own folder when
// the value names none.
std::filesystem::path GalleryFolder(const char* named, const std::filesystem::path& buildFolder);

} // namespace testing_support
