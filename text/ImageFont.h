#pragma once

#include <cstdint>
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
    void DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                    const FloatRect& clip) override;
    std::unique_ptr<Font> Duplicate() const override;

    virtual void GenerateActiveLayers();
    // Draws every glyph of every active layer, lower orders first across the
    // whole string (a shadow layer goes under all of the body). (x, y) is the
    // left end of the baseline; the clip is the drawing context's own. The
    // glyph rectangles (x, y, source size), when asked for, follow queue
    // order; the width is the pen advance over the string.
    virtual void DrawStringEx(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                              const FloatRect& clip, std::vector<IntRect>* glyphRects, int* width);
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
    // Queues one draw per glyph and active layer into the shared command
    // table; returns the pen position after the last queued glyph.
    int64_t QueueGlyphs(int x, int y, const std::string& text, const Color& textColor,
                        std::vector<IntRect>* glyphRects) const;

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
// A sum of font values kept within int.
int ClampFontValue(int64_t value);
