// artgen <image name> <out.svg> [--grids grids.xml] [--constants constants.xml]
// artgen --list
// Draws the named image of the game as SVG, for the content build to
// rasterise; --list names every image it can draw.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/artgen/Artwork.h"

int main(int argc, char** argv)
{
    const std::vector<Artwork> artworks = AllArtworks();
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Artwork& artwork : artworks)
            std::printf("%s\n", artwork.name.c_str());
        return 0;
    }
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("usage: artgen <image name> <out.svg> [--grids FILE] [--constants FILE]\n", stderr);
        return 2;
    }
    ArtInputs inputs;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--grids") {
            inputs.grids = argv[i + 1];
        } else if (option == "--constants") {
            inputs.constants = argv[i + 1];
        } else {
            std::fprintf(stderr, "artgen: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const std::optional<Artwork> artwork = FindArtwork(artworks, argv[1]);
    if (!artwork) {
        std::fprintf(stderr, "artgen: no drawing is named %s\n", argv[1]);
        return 1;
    }
    const std::optional<Svg> svg = artwork->draw(inputs);
    if (!svg)
        return 1;
    std::ofstream out(argv[2], std::ios::binary);
    out << svg->Document();
    if (!out) {
        std::fprintf(stderr, "artgen: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
