#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/content/Frame.h"
#include "tests/content/GoldenImage.h"

namespace testing_support {

// The pictures of one run, written into one folder with an index page that
// names each. The folder is the gallery's own: what an earlier run left
// there goes first.
class Gallery {
public:
    explicit Gallery(std::filesystem::path folder) : mFolder(std::move(folder))
    {
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    ~Gallery() { WriteIndex(); }
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    void Add(const Frame& frame, const std::string& name, const std::string& caption)
    {
        const std::string file = name + ".png";
        EXPECT_TRUE(WriteFramePNG(platform::PathFromNative((mFolder / file).string()), frame)) << file;
        mEntries.push_back({file, caption});
    }
    const std::filesystem::path& Folder() const { return mFolder; }

private:
    struct Entry {
        std::string file;
        std::string caption;
    };

    void WriteIndex() const
    {
        std::ofstream index(mFolder / "index.html", std::ios::trunc);
        index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Plenova gallery</title></head>\n"
              << "<body style=\"background:#333;color:#eee;font-family:sans-serif\">\n<h1>Plenova gallery</h1>\n";
        for (const Entry& entry : mEntries)
            index << "<figure><img src=\"" << entry.file << "\" width=\"640\"><figcaption>" << entry.file << ": "
                  << entry.caption << "</figcaption></figure>\n";
        index << "</body></html>\n";
        std::cout << "Gallery of " << mEntries.size() << " pictures: " << (mFolder / "index.html").string() << "\n";
    }

    std::filesystem::path mFolder;
    std::vector<Entry> mEntries;
};

} // namespace testing_support
