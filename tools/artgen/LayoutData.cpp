/*
 * Reads the two data files a layout is drawn from, using the game's Parser. ConstantsReader
 * gathers every numeric constant by its tag. GridsReader builds one LayoutMap per level element,
 * filling its cells from the element's text and its stall and trash-can places from the stall and
 * trashcan elements read after it. ReadDataFile wraps either reader so that a fatal parser error
 * lands in the caller's error string while the read lasts. ReadGridTransform picks the grid
 * constants out of the gathered values, and FindLayout picks the one map a background name stands
 * for out of ReadLayouts' list.
 */
#include "tools/artgen/LayoutData.h"

#include <map>

#include "platform/FileSystem.h"
#include "resources/FatalErrorReport.h"
#include "resources/Parser.h"

namespace {

// Data-file errors go to the caller instead of the program's error box.
class ErrorCapture {
public:
    // The handler writes into the caller's string by reference, so that string must outlive this
    // object; the destructor clears the handler before it could dangle.
    explicit ErrorCapture(std::string& error)
    {
        SetFatalErrorHandler([&error](const std::string& message) { error = message; });
    }
    ~ErrorCapture() { SetFatalErrorHandler(nullptr); }
    // Not copyable: a copy's destructor would clear the handler while the original still relies on
    // it.
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
};

class ConstantsReader : public Parser {
public:
    std::map<std::string, double> values;

protected:
    void OnElement(const std::string& tag) override
    {
        // Both int and real constants are read as floating values into one map; a repeated tag
        // keeps the last value read.
        if (tag == "int" || tag == "real")
            values[GetAttribute("tag")] = GetFloatAttribute("value");
    }
};

class GridsReader : public Parser {
public:
    GridsReader(int cols, int rows) : mCols(cols), mRows(rows) {}
    std::vector<LayoutMap> layouts;

protected:
    void OnElement(const std::string& tag) override
    {
        // Stalls and trash cans belong to the latest level opened; any read before the first level
        // are dropped.
        if (tag == "stall" && !layouts.empty())
            layouts.back().stallPlaces.push_back({GetIntAttribute("x"), GetIntAttribute("y")});
        if (tag == "trashcan" && !layouts.empty())
            layouts.back().trashCanPlaces.push_back({GetIntAttribute("x"), GetIntAttribute("y")});
        if (tag != "level")
            return;
        LayoutMap& map = layouts.emplace_back();
        map.background = GetAttribute("background");
        map.cols = mCols;
        map.rows = mRows;
        // Every new level starts as cols by rows cells of kMapNothing, indexed [x][y], so cells
        // the text does not reach stay empty.
        map.cells.assign(size_t(mCols), std::vector<int>(size_t(mRows), kMapNothing));
    }

    // Words are rows, letters are cells; what lies beyond the map is left
    // out, as the game leaves it out.
    void OnText(const std::string& text) override
    {
        if (layouts.empty())
            return;
        LayoutMap& map = layouts.back();
        int x = 0;
        int y = 0;
        for (const char c : text) {
            if (c == ' ') {
                ++y;
                x = 0;
                continue;
            }
            // Letters past the map still advance x, so each word's first letter always lands in
            // column 0. Example: "BAB CC" gives row 0 = 1, 0, 1 and row 1 = 2, 2.
            if (x < map.cols && y < map.rows)
                map.cells[size_t(x)][size_t(y)] = static_cast<unsigned char>(c) - 'A';
            ++x;
        }
    }

private:
    int mCols;
    int mRows;
};

// Reads a data file named as the system names it with the game's own reader;
// false, with the reason, when it cannot be opened or read.
bool ReadDataFile(Parser& reader, const std::string& path, std::string& error)
{
    ErrorCapture capture(error);
    // A parse failure with no reported message still gets a reason. The result is read from error
    // alone, so error must be empty on entry.
    if (!reader.ParseXMLFile(platform::PathFromNative(path)) && error.empty())
        error = path + " cannot be read";
    return error.empty();
}

} // namespace

std::optional<GridTransform> ReadGridTransform(const std::string& constantsPath, std::string& error)
{
    ConstantsReader reader;
    if (!ReadDataFile(reader, constantsPath, error))
        return std::nullopt;
    GridTransform transform;
    const std::pair<const char*, double*> reals[] = {
        {"grid_xx", &transform.xx}, {"grid_xy", &transform.xy}, {"grid_x", &transform.x},
        {"grid_yx", &transform.yx}, {"grid_yy", &transform.yy}, {"grid_y", &transform.y},
    };
    for (const auto& [name, value] : reals) {
        const auto found = reader.values.find(name);
        if (found == reader.values.end()) {
            error = constantsPath + " has no constant \"" + name + "\"";
            return std::nullopt;
        }
        *value = found->second;
    }
    // The size must be at least 1 and is cut toward zero: 12.7 gives 12, while 0.5 is rejected.
    for (const auto& [name, value] : {std::pair{"cols", &transform.cols}, std::pair{"rows", &transform.rows}}) {
        const auto found = reader.values.find(name);
        if (found == reader.values.end() || found->second < 1) {
            error = constantsPath + " has no map size \"" + name + "\"";
            return std::nullopt;
        }
        *value = int(found->second);
    }
    return transform;
}

std::vector<LayoutMap> ReadLayouts(const std::string& gridsPath, int cols, int rows, std::string& error)
{
    GridsReader reader(cols, rows);
    // Failure is reported only through error; the layouts read before it are still returned.
    ReadDataFile(reader, gridsPath, error);
    return reader.layouts;
}

std::optional<LayoutMap> FindLayout(const std::vector<LayoutMap>& layouts, const std::string& background,
                                    std::string& error)
{
    std::optional<LayoutMap> found;
    for (size_t level = 0; level < layouts.size(); ++level) {
        const LayoutMap& map = layouts[level];
        if (map.background != background)
            continue;
        if (!found) {
            found = map;
        } else if (map.cells != found->cells) {
            // level counts from zero, so the message names the first level as level 1.
            error = "level " + std::to_string(level + 1) + " draws on \"" + background +
                    "\" with a cell map of its own; levels that share a background share its map";
            return std::nullopt;
        }
    }
    if (!found)
        error = "no level draws on \"" + background + "\"";
    return found;
}
