/*
 * A plain .wav found beside the name is returned as it is and never copied into the cache; only
 * the decoding sources pay for a write.
 */
#include "audio/SoundLoader.h"

#include "app/PathUtils.h"
#include "audio/AuReader.h"
#include "audio/OggReader.h"
#include "audio/SoundCache.h"
#include "audio/WavReader.h"

std::unique_ptr<platform::SoundBuffer> LoadSoundFile(const std::string& name)
{
    const std::string cachePath = CachedSoundPath(name);
    if (!cachePath.empty()) {
        if (auto cached = ReadWAVFile(cachePath))
            return cached;
        // A missed cache creates its folder now so the write after a decode can succeed.
        CreateFolders(GetFileDir(cachePath));
    }
    if (auto wav = ReadWAVFile(name + ".wav"))
        return wav;
    struct DecodedSource {
        const char* extension;
        std::unique_ptr<platform::SoundBuffer> (*read)(const std::string&);
    };
    // Ogg is tried before AU; with an uncacheable name the write below just fails.
    for (const DecodedSource& source : {DecodedSource{".ogg", ReadOggFile}, DecodedSource{".au", ReadAUFile}}) {
        if (auto decoded = source.read(name + source.extension)) {
            // A cache that cannot be written costs only a decode next run.
            WriteCachedWAVFile(*decoded, cachePath);
            return decoded;
        }
    }
    return nullptr;
}
