#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/ActiveFontLayer.h"
#include "text/Font.h"

class D3DInterface;
class FontData;

// A bitmap font from a font descriptor file. It uses the layers of its font
// data that fit its point size and tags (the active layers), rescaling their
// glyphs when its size differs from theirs, and takes its metrics from them.
class ImageFont : public Font {
public:
    ImageFont(D3DInterface& renderer, const std::string& fileName, bool batched, double scale);
    ImageFont(const ImageFont& other);
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    int CharWidth(char character) override;
    int CharWidthKern(char character, char previous) override;
    std::unique_ptr<Font> Duplicate() const override;

    virtual void GenerateActiveLayers();
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize() const { return mPointSize; }
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize() const;
    virtual void AddTag(const std::string& tag);
    virtual void RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag) const;
    // The file's definition of the name as text; "" when there is none.
    virtual std::string GetDefine(const std::string& name) const;
    // Rebuilds the active layers after a change of size, scale or tags.
    virtual void Prepare();

    const std::vector<std::unique_ptr<ActiveFontLayer>>& GetActiveLayers() const { return mActiveLayers; }
    const FontData& GetFontData() const { return *mFontData; }

private:
    // How much the layer's glyphs are enlarged at this font's size.
    double LayerFactor(const FontLayer& layer) const;
    bool UsesLayer(const FontLayer& layer) const;
    void AddActiveLayer(const FontLayer& layer, bool first);
    // The character's glyph code after the character map.
    int CodeOf(char character) const;

    D3DInterface& mRenderer;
    std::shared_ptr<FontData> mFontData;
    int mPointSize = 0;
    std::vector<std::string> mTags;
    bool mActiveLayersValid = false;
    std::vector<std::unique_ptr<ActiveFontLayer>> mActiveLayers;
    double mScale = 1.0;
};

// A value of a layer at a scale factor, truncated toward zero and kept
// within int.
int ScaleFontValue(double value, double factor);
