#pragma once

#include <memory>
#include <string>

#include "graphics/DeviceResource.h"
#include "text/Font.h"

class D3DInterface;
class Image;
struct DrawState;
class SysFontGlyphs;

namespace platform {
class FontRasterizer;
}

// A font of the desktop, found by face name, measured and drawn through a
// glyph atlas made on first use. The renderer drops the atlas when the
// device goes; the next measurement or draw makes it again.
class SysFont : public Font, public DeviceResource {
public:
    // The size in points at 96 dots per inch (the font catalogue's fonts).
    SysFont(D3DInterface& renderer, const std::string& face, int size, bool bold, bool italics, bool underline);
    // The size in points at the screen's dots per inch (labels of widgets).
    SysFont(D3DInterface& renderer, const std::string& face, int size);
    ~SysFont() override;
    SysFont& operator=(const SysFont&) = delete;

    int StringWidth(const std::string& text) override;
    // Draws at once, never batched, into a destination image; the shadow
    // goes first. Lines end at line feeds.
    void DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                    const FloatRect& clip) override;
    std::unique_ptr<Font> Duplicate() const override;
    void ReleaseDeviceObjects() override;

    // A black copy one pixel down and right goes under the text.
    void SetShadow(bool shadow) { mShadow = shadow; }
    bool HasShadow() const { return mShadow; }
    bool IsBold() const { return mBold; }
    bool IsItalic() const { return mItalic; }
    // The character height asked of the desktop font.
    int GetPixelSize() const { return mPixelSize; }

    // Points to pixels at the given dots per inch, rounded like the desktop does.
    static int PixelSizeOf(int points, int dotsPerInch);

private:
    SysFont(const SysFont& other);

    // Matches the desktop font and takes its metrics; registers with the renderer.
    void Open(int size, int dotsPerInch);

    // False when no atlas could be made (recorded as a renderer error).
    bool CreateDeviceFont();
    // The text's glyphs from the atlas, lines starting at the rectangle's
    // top left, cut to the rectangle and the clip.
    void DrawGlyphs(Image& destination, const std::string& text, const IntRect& textRect, const FloatRect& clip,
                    const Color& color, const DrawState& state) const;

    D3DInterface& mRenderer;
    std::shared_ptr<const platform::FontRasterizer> mRasterizer;
    std::shared_ptr<SysFontGlyphs> mDeviceFont;
    bool mShadow = false;
    std::string mFace;
    bool mBold = false;
    bool mItalic = false;
    int mPixelSize = 0;
};
