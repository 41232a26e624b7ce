#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/DescParser.h"
#include "text/FontLayer.h"

class D3DInterface;
class Image;

// The content of one font descriptor file: the glyph layers of a bitmap
// font, its character map, default point size and definitions. Shared by a
// bitmap font and all its copies; only read once loaded.
class FontData : public DescParser {
public:
    // The renderer makes the glyph images when no image loader is installed
    // (see FontImageLoader); it may be null for data that is only parsed.
    explicit FontData(D3DInterface* renderer);
    ~FontData() override;

    // Reads the file once; later calls do nothing and answer false.
    bool Load(const std::string& fileName);
    // Shows the message in the fatal-error box with the file name, the line
    // and the command text; always false, so commands can return it.
    virtual bool Error(const std::string& message);
    // The layer the parameter names; "Undefined Layer" for an unknown name.
    bool GetLayer(const DataElement& parameter, FontLayer*& layer);

    bool IsLoaded() const { return mLoaded; }
    void SetBatched(bool batched) { mBatched = batched; }
    int GetDefaultPointSize() const { return mDefaultPointSize; }
    unsigned char MapCharacter(unsigned char character) const { return mCharMap[character]; }
    const std::vector<std::unique_ptr<FontLayer>>& GetLayers() const { return mLayers; }
    const std::string& GetFileName() const { return mFileName; }

protected:
    bool HandleCommand(ListDataElement& command) override;

private:
    struct Command;
    static const Command kCommands[];
    using RowAction = std::function<bool(int code, size_t row)>;

    bool InvalidType();
    bool GetNumber(const DataElement& parameter, int& value);
    bool GetLayerParameter(const DataElement& parameter, FontLayer*& layer);
    bool GetCharacters(const DataElement& parameter, std::vector<std::string>& characters);
    bool GetReals(const DataElement& parameter, size_t count, std::vector<double>& reals);
    bool CheckRowCount(size_t characters, size_t values);
    // Runs the action for every row of one character; reports the rows of
    // another length, or whose action failed, after the others are applied.
    bool ApplyRows(const std::vector<std::string>& characters, const RowAction& action);
    void AddLayer(const std::string& name, std::unique_ptr<FontLayer> layer);
    // Logs a file that is missing, what the reader found wrong where (the
    // faults of commands have had their box), or a font that would show
    // nothing.
    void ReportReadProblem() const;
    Image* ObtainImage(const std::string& name, const std::string& path);

    bool Define(const ListDataElement& command);
    bool CreateHorzSpanRectList(const ListDataElement& command);
    bool SetDefaultPointSize(const ListDataElement& command);
    bool SetCharMap(const ListDataElement& command);
    bool CreateLayer(const ListDataElement& command);
    bool CreateLayerFrom(const ListDataElement& command);
    bool LayerAddTags(const ListDataElement& command, std::vector<std::string> FontLayer::*tags);
    bool LayerPointRange(const ListDataElement& command);
    bool LayerSetNumber(const ListDataElement& command, int FontLayer::*field);
    bool LayerSetImage(const ListDataElement& command);
    bool LayerSetDrawMode(const ListDataElement& command);
    bool LayerSetColor(const ListDataElement& command, Color FontLayer::*field);
    bool LayerSetOffset(const ListDataElement& command);
    bool LayerSetCharNumbers(const ListDataElement& command, int CharData::*field);
    bool LayerSetImageMap(const ListDataElement& command);
    bool LayerSetCharOffsets(const ListDataElement& command);
    bool LayerSetKerningPairs(const ListDataElement& command);

    D3DInterface* mRenderer;
    bool mLoaded = false;
    bool mBatched = false;
    int mDefaultPointSize = 0;
    std::array<unsigned char, 256> mCharMap;
    std::vector<std::unique_ptr<FontLayer>> mLayers;
    std::map<std::string, FontLayer*> mLayerIndex;
    std::string mFileName;
    std::string mErrorTitle;
    // Glyph images loaded here when no image loader is installed.
    std::map<std::string, std::unique_ptr<Image>> mOwnImages;
};
