#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class PackedPixels;

// Image files decoded ahead, on threads of their own, while the program does
// something that needs no pictures yet (the video system starting). The
// loader that would decode one takes it from here instead, once.
class PrefetchedImages {
public:
    struct File {
        std::string mPath;
        bool mPremultiply = true;
    };
    using FileList = std::function<std::vector<File>()>;

    // Lists the files (on the prefetching thread) and decodes them side by
    // side, as LoadPackedImage does.
    explicit PrefetchedImages(FileList list);
    // Waits for the decoding.
    ~PrefetchedImages();
    PrefetchedImages(const PrefetchedImages&) = delete;
    PrefetchedImages& operator=(const PrefetchedImages&) = delete;

    // False when the file was not decoded ahead as asked; otherwise its
    // pixels (null when it could not be read) move to *pixels. Waits for the
    // decoding to end.
    bool Take(const std::string& path, bool premultiply, std::unique_ptr<PackedPixels>* pixels);

    using Decoded = std::map<std::pair<std::string, bool>, std::unique_ptr<PackedPixels>>;

private:
    // Written by the decoding thread, read once it has been joined.
    Decoded mDecoded;
    std::thread mDecoder;
};
