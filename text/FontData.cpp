/*
 * Loads one font descriptor and holds what its commands build. Load runs the inherited reader over
 * the file. A failing command reports through Error, which shows a fatal-error box and returns
 * false so the reader stops; after the run, ReportReadProblem logs what remains. Each parameter
 * helper pairs a conversion with InvalidType, so a command can return its result directly. Layers
 * are owned by a list, and their upper-cased names are kept in an index beside it.
 */
#include "text/FontData.h"

#include <numeric>

#include "app/StringUtils.h"
#include "graphics/Image.h"
#include "graphics/ImageFileLoader.h"
#include "resources/ContentProblems.h"
#include "resources/FatalErrorReport.h"
#include "resources/PakClient.h"
#include "text/FontImageLoader.h"

FontData::FontData(D3DInterface* renderer) : mRenderer(renderer)
{
    // The map starts as the identity, with each byte mapped to itself until SetCharMap changes it.
    std::iota(mCharMap.begin(), mCharMap.end(), 0);
}

FontData::~FontData() = default;

bool FontData::Load(const std::string& fileName)
{
    // Only a successful load blocks another call; after a failed read mLoaded stays false, and a
    // later call reads the file again.
    if (mLoaded)
        return false;
    ClearCommandText();
    mFileName = fileName;
    mErrorTitle = "Font Descriptor Error in " + fileName + "\r\n";
    // Damage the reader finds in the text (an open quote, a stray bracket,
    // an unknown name, a character of no encoding) stops the loading without
    // a box; ErrorText tells it, and the log gets it.
    mLoaded = LoadDescriptor(fileName);
    ReportReadProblem();
    // The answer is true whenever a read was tried, whether or not it succeeded; IsLoaded tells
    // which.
    return true;
}

void FontData::ReportReadProblem() const
{
    // Only one problem is logged, checked in this order, so a missing file hides every other
    // report.
    if (!DataFileExists(mFileName))
        ContentProblems().Report("Can't find the font descriptor " + mFileName);
    else if (IsFailed())
        ContentProblems().Report(StrFormat("Font Descriptor Error in %s: %s on Line %d", mFileName.c_str(),
                                           ErrorText().c_str(), LineNumber()));
    else if (mLoaded && mLayers.empty())
        ContentProblems().Report("Font Descriptor Error in " + mFileName + ": it makes no layer, so nothing shows");
}

bool FontData::Error(const std::string& message)
{
    std::string text = mErrorTitle + message;
    // While a command runs, its text is still held, because RunCommand clears it only afterwards;
    // the message gets that text and its line number.
    if (!CommandText().empty())
        text += " on Line " + StrFormat("%d:\r\n\r\n", LineNumber()) + CommandText();
    ReportFatalError(text);
    return false;
}

bool FontData::InvalidType()
{
    return Error("Invalid Paramater Type");
}

bool FontData::GetLayer(const DataElement& parameter, FontLayer*& layer)
{
    // A list is refused without a message, and GetLayerParameter turns that into InvalidType.
    if (parameter.mIsList)
        return false;
    auto found = mLayerIndex.find(StringToUpper(static_cast<const SingleDataElement&>(parameter).mText));
    if (found == mLayerIndex.end())
        return Error("Undefined Layer");
    layer = found->second;
    return true;
}

bool FontData::GetLayerParameter(const DataElement& parameter, FontLayer*& layer)
{
    return GetLayer(parameter, layer) || InvalidType();
}

// Numbers are taken as written: a defined name is not a number.
bool FontData::GetNumber(const DataElement& parameter, int& value)
{
    return (!parameter.mIsList && ParseWholeNumber(static_cast<const SingleDataElement&>(parameter).mText, value)) ||
           InvalidType();
}

bool FontData::GetCharacters(const DataElement& parameter, std::vector<std::string>& characters)
{
    return DataToStringVector(parameter, characters) || InvalidType();
}

bool FontData::GetReals(const DataElement& parameter, size_t count, std::vector<double>& reals)
{
    // The vector must hold exactly the count asked for, so a colour of three values is refused.
    return (DataToDoubleVector(parameter, reals) && reals.size() == count) || InvalidType();
}

bool FontData::CheckRowCount(size_t characters, size_t values)
{
    return characters == values || Error("List Size Mismatch");
}

bool FontData::ApplyRows(const std::vector<std::string>& characters, const RowAction& action)
{
    bool allApplied = true;
    for (size_t row = 0; row < characters.size(); ++row) {
        const std::string& character = characters[row];
        // Each row must be a single character; the action receives GlyphCode of that character.
        if (character.size() != 1 || !action(GlyphCode(character[0]), row))
            allApplied = false;
    }
    return allApplied || InvalidType();
}

void FontData::AddLayer(const std::string& name, std::unique_ptr<FontLayer> layer)
{
    FontLayer* added = layer.get();
    mLayers.push_back(std::move(layer));
    // try_emplace keeps the first layer under a name; a second layer of the same name is still
    // stored in mLayers but cannot be found by name, and CreateLayer still answers true.
    if (!mLayerIndex.try_emplace(StringToUpper(name), added).second)
        Error("Layer Already Exists");
}

Image* FontData::ObtainImage(const std::string& name, const std::string& path)
{
    // An installed loader takes over completely, including the cache below.
    if (FontImageLoader loader = GetFontImageLoader())
        return loader(name, path);
    // Images loaded here are cached by name, so two layers that name one image share it.
    auto found = mOwnImages.find(name);
    if (found != mOwnImages.end())
        return found->second.get();
    // Without a renderer no image is made, and the layer gets a null image.
    std::unique_ptr<ImageData> data = mRenderer ? LoadImageFile(path, true) : nullptr;
    if (!data)
        return nullptr;
    auto image = std::make_unique<Image>(*mRenderer);
    image->TakeBits(*data, true);
    return mOwnImages.emplace(name, std::move(image)).first->second.get();
}
