#include "game/data/GridStats.h"

#include "game/data/LevelData.h"
#include "resources/ConstantTables.h"
#include "resources/Parser.h"

namespace {

bool IsUsableMapSide(int side)
{
    return side >= 1 && side <= kMaxMapSide;
}

// Fills the record's cells from a map text: words separated by single blanks
// are rows, the letters of a word are that row's cells. Two blanks in a row
// make an empty row that still takes its number; what lies beyond the map's
// size is dropped.
void ReadCellMap(GridRecord& record, const std::string& text)
{
    const int cols = LookupIntConstant("cols");
    const int rows = LookupIntConstant("rows");
    if (!IsUsableMapSide(cols) || !IsUsableMapSide(rows))
        return;
    record.cells.resize(static_cast<size_t>(cols));
    for (std::vector<int>& column : record.cells)
        column.resize(static_cast<size_t>(rows), 0);

    int y = 0;
    int x = 0;
    for (const char c : text) {
        if (c == ' ') {
            ++y;
            x = 0;
            continue;
        }
        if (record.Contains(x, y))
            record.cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<unsigned char>(c) - 'A';
        ++x;
    }
}

class GridStats : public Parser {
protected:
    void OnElement(const std::string& tag) override
    {
        if (tag == "level") {
            gGrids.emplace_back().background = GetAttribute("background");
            return;
        }
        // Places before the first level have no layout to go to.
        if (gGrids.empty())
            return;
        if (tag == "stall")
            gGrids.back().stallPlaces.push_back({GetIntAttribute("x"), GetIntAttribute("y"), GetAttribute("name")});
        else if (tag == "trashcan")
            gGrids.back().trashCanPlaces.push_back({GetIntAttribute("x"), GetIntAttribute("y")});
    }

    void OnText(const std::string& text) override
    {
        if (!gGrids.empty())
            ReadCellMap(gGrids.back(), text);
    }
};

} // namespace

bool LoadGridStats(const std::string& path)
{
    gGrids.clear();
    GridStats reader;
    return reader.ParseXMLFile(path);
}
