#include "tests/content/Gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "index.html";
// Every index a gallery writes has this title, the marks of earlier ones too.
constexpr const char* kIndexTitle = "<title>Plenova gallery</title>";
constexpr std::string_view kPictureStart = "<img src=\"";

const fs::path kStartFolder = fs::current_path();

// The pictures an index names. A gallery writes nothing but pictures, each
// under a plain name in its folder: any other name there is not its own.
std::vector<std::string> PicturesNamedIn(const std::string& index)
{
    std::vector<std::string> names;
    size_t at = index.find(kPictureStart);
    while (at != std::string::npos) {
        at += kPictureStart.size();
        const size_t end = index.find('"', at);
        if (end == std::string::npos)
            break;
        const std::string name = index.substr(at, end - at);
        if (name.ends_with(".png") && name.find('/') == std::string::npos)
            names.push_back(name);
        at = index.find(kPictureStart, end);
    }
    return names;
}

} // namespace

Gallery::Gallery(fs::path folder) : mFolder(std::move(folder))
{
    const std::string refusal = Open();
    if (!refusal.empty())
        Stop(refusal);
}

Gallery::~Gallery()
{
    if (!mStopped && WriteIndex())
        std::cout << "Gallery of " << mEntries.size() << " pictures: " << (mFolder / kIndexName).string() << "\n";
}

fs::path Gallery::Add(const Frame& frame, const std::string& name, const std::string& caption)
{
    if (mStopped)
        return {};
    const std::string file = name + ".png";
    const fs::path path = mFolder / file;
    const bool named = std::ranges::any_of(mEntries, [&file](const Entry& entry) { return entry.file == file; });
    std::error_code error;
    if (!named && fs::exists(fs::symlink_status(path, error))) {
        Fail("holds a " + file + " that no gallery wrote: it is left as it is.");
        return {};
    }
    // Named in the index before it is written, so that the next gallery
    // clears it even after a run that was stopped half-way.
    mEntries.push_back({file, caption});
    if (!WriteIndex())
        return {};
    errno = 0;
    if (!WriteFramePNG(platform::PathFromNative(path.string()), frame)) {
        const std::string reason = errno != 0 ? ": " + std::generic_category().message(errno) : "";
        fs::remove(path, error);
        Stop("cannot take " + file + reason + ". The gallery stops there.");
        return {};
    }
    return path;
}

GoldenImage::PictureKeeper Gallery::Keeper(const std::string& caption)
{
    return [this, caption](const Frame& picture, const std::string& name) { return Add(picture, name, caption); };
}

std::string Gallery::Open()
{
    std::error_code error;
    fs::create_directories(mFolder, error);
    if (error)
        return "cannot be made: " + error.message() + ".";
    mLock.emplace(mFolder, platform::FolderLock::Wait::Never);
    if (mLock->Error() == EWOULDBLOCK)
        return "is being written by another gallery run: this one writes nothing there. Run them one after the "
               "other, or name a folder for each in PLENOVA_GALLERY.";
    if (!mLock->IsHeld())
        return "cannot be opened: " + std::generic_category().message(mLock->Error()) + ".";
    if (!RemoveLastGallery())
        return std::string("holds an ") + kIndexName + " that no gallery wrote: name another folder in PLENOVA_GALLERY.";
    return {};
}

bool Gallery::RemoveLastGallery() const
{
    const fs::path index = mFolder / kIndexName;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(index, error);
    if (!fs::exists(status))
        return true;
    // Looked at before it is read: a pipe of that name would wait for a writer.
    if (!fs::is_regular_file(status))
        return false;
    const std::string text = TempFolder::ReadFile(index);
    if (text.find(kIndexTitle) == std::string::npos)
        return false;
    for (const std::string& name : PicturesNamedIn(text)) {
        const fs::path picture = mFolder / name;
        if (!fs::is_directory(fs::symlink_status(picture, error)))
            fs::remove(picture, error);
    }
    fs::remove(index, error);
    return true;
}

// Put in place whole, never through a link: a run stopped meanwhile, or a
// write that fails, leaves the last index as it was. Whoever may read its
// pictures may read it.
bool Gallery::WriteIndex()
{
    std::ostringstream index;
    index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">" << kIndexTitle << "</head>\n"
          << "<body style=\"background:#333;color:#eee;font-family:sans-serif\">\n<h1>Plenova gallery</h1>\n";
    for (const Entry& entry : mEntries)
        index << "<figure>" << kPictureStart << entry.file << "\" width=\"640\"><figcaption>" << entry.file << ": "
              << entry.caption << "</figcaption></figure>\n";
    index << "</body></html>\n";
    std::error_code error;
    if (platform::ReplaceNativeFile(mFolder / kIndexName, index.str(), {}, &error,
                                    platform::NewFileAccess::AsUmaskAllows))
        return true;
    Stop(std::string("cannot take its ") + kIndexName + ": " + error.message() + ". The gallery stops there; the " +
         kIndexName + " in it names what it wrote before.");
    return false;
}

void Gallery::Fail(const std::string& why) const
{
    ADD_FAILURE() << "The gallery's folder " << mFolder.string() << " " << why;
}

void Gallery::Stop(const std::string& why)
{
    Fail(why);
    mStopped = true;
}

fs::path GalleryFolder(const char* named, const fs::path& buildFolder)
{
    return named != nullptr && *named != '\0' ? kStartFolder / named : buildFolder;
}

} // namespace testing_support
