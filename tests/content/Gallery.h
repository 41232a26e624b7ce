#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/content/Frame.h"

namespace testing_support {

// The pictures of one run, written into one folder with an index page that
// names each, kept up to date as each is added. The folder may be one a
// developer keeps other files in: what the last gallery there wrote (the
// files its index names, and the index) goes first, and nothing else is
// touched. A folder whose index.html no
// gallery wrote is refused, as a failure that names it, and nothing is
// written there.
class Gallery {
public:
    explicit Gallery(std::filesystem::path folder);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    void Add(const Frame& frame, const std::string& name, const std::string& caption);
    // Names in the index a picture written into the folder by another hand,
    // such as a golden's mismatch, so that the next gallery clears it too.
    void Name(const std::string& file, const std::string& caption);
    const std::filesystem::path& Folder() const { return mFolder; }

private:
    struct Entry {
        std::string file;
        std::string caption;
    };

    // False when the folder's index is not a gallery's.
    bool RemoveLastGallery() const;
    void WriteIndex() const;

    std::filesystem::path mFolder;
    bool mRefused = false;
    std::vector<Entry> mEntries;
};

// The folder that a PLENOVA_GALLERY of this value names, a relative name
// read in the folder the tests were started in, as the shell that set it
// reads it (the game moves the working folder); the build's own folder when
// the value names none.
std::filesystem::path GalleryFolder(const char* named, const std::filesystem::path& buildFolder);

} // namespace testing_support
