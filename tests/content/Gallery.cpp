#include "tests/content/Gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <regex>
#include <utility>

#include "platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "index.html";
// Every index a gallery writes has this title, the marks of earlier ones too.
constexpr const char* kIndexTitle = "<title>Plenova gallery</title>";

const fs::path kStartFolder = fs::current_path();

// The pictures an index names: plain names in its folder, never a path.
std::vector<std::string> PicturesNamedIn(const std::string& index)
{
    static const std::regex picture("<img src=\"([^\"/]+)\"");
    std::vector<std::string> names;
    for (auto match = std::sregex_iterator(index.begin(), index.end(), picture); match != std::sregex_iterator();
         ++match) {
        const std::string name = (*match)[1];
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

} // namespace

Gallery::Gallery(fs::path folder) : mFolder(std::move(folder))
{
    mRefused = !RemoveLastGallery();
    if (mRefused)
        ADD_FAILURE() << "The gallery's folder " << mFolder.string() << " holds an " << kIndexName
                      << " that no gallery wrote: name another folder in PLENOVA_GALLERY.";
    else
        fs::create_directories(mFolder);
}

Gallery::~Gallery()
{
    if (mRefused)
        return;
    WriteIndex();
    std::cout << "Gallery of " << mEntries.size() << " pictures: " << (mFolder / kIndexName).string() << "\n";
}

void Gallery::Add(const Frame& frame, const std::string& name, const std::string& caption)
{
    if (mRefused)
        return;
    const std::string file = name + ".png";
    const bool named = std::ranges::any_of(mEntries, [&file](const Entry& entry) { return entry.file == file; });
    std::error_code error;
    if (!named && fs::exists(fs::symlink_status(mFolder / file, error))) {
        ADD_FAILURE() << "The gallery's folder " << mFolder.string() << " holds a " << file
                      << " that no gallery wrote: it is left as it is.";
        return;
    }
    // Named in the index before it is written, so that the next gallery
    // clears it even after a run that was stopped half-way.
    Name(file, caption);
    EXPECT_TRUE(WriteFramePNG(platform::PathFromNative((mFolder / file).string()), frame)) << file;
}

void Gallery::Name(const std::string& file, const std::string& caption)
{
    if (mRefused)
        return;
    mEntries.push_back({file, caption});
    WriteIndex();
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

// Written whole beside the index, then put in its place: a run stopped
// meanwhile leaves the last index as it was.
void Gallery::WriteIndex() const
{
    const fs::path part = mFolder / (std::string(kIndexName) + ".part");
    std::ofstream index(part, std::ios::trunc);
    index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">" << kIndexTitle << "</head>\n"
          << "<body style=\"background:#333;color:#eee;font-family:sans-serif\">\n<h1>Plenova gallery</h1>\n";
    for (const Entry& entry : mEntries)
        index << "<figure><img src=\"" << entry.file << "\" width=\"640\"><figcaption>" << entry.file << ": "
              << entry.caption << "</figcaption></figure>\n";
    index << "</body></html>\n";
    index.close();
    std::error_code error;
    fs::rename(part, mFolder / kIndexName, error);
    EXPECT_FALSE(error) << "The gallery's index cannot be written in " << mFolder.string() << ": " << error.message();
}

fs::path GalleryFolder(const char* named, const fs::path& buildFolder)
{
    return named != nullptr && *named != '\0' ? kStartFolder / named : buildFolder;
}

} // namespace testing_support
