/*
 * Turns names files into lists of asked names. Each line is cut at its first "#" and split on
 * blanks, and it is kept only when it is a known kind word and exactly one name, tagged
 * "file:line". Every other non-blank line becomes a problem line, and so does a file that cannot
 * be opened. NamesFilesIn gives a folder's ".names" files in a fixed order for reading one by one.
 */
#include "tests/support/content/NamesFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string WithoutComment(const std::string& line)
{
    return line.substr(0, line.find('#'));
}

} // namespace

NamesFileContents ReadNamesFile(const std::filesystem::path& path)
{
    NamesFileContents contents;
    const std::string file = path.filename().string();
    std::ifstream in(path);
    if (!in) {
        contents.problems.push_back(file + ": cannot be read");
        return contents;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(WithoutComment(line));
        std::string kindWord, name, rest;
        // Lines left empty after the cut are skipped but still counted, so later numbers match the
        // file.
        if (!(words >> kindWord))
            continue;
        const std::string where = file + ":" + std::to_string(number);
        const std::optional<NameKind> kind = NameKindOfWord(kindWord);
        // A "feature" word is reported like an unknown kind, and a third word, as in "image a b",
        // also fails the line.
        if (!kind || kind == NameKind::Feature || !(words >> name) || (words >> rest)) {
            contents.problems.push_back(where + ": not \"<kind> <name>\": " + line);
            continue;
        }
        contents.names.push_back({*kind, name, where});
    }
    return contents;
}

std::vector<std::filesystem::path> NamesFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".names")
            files.push_back(entry.path());
    // directory_iterator gives no set order, so sorting keeps the files and their problems in the
    // same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}
