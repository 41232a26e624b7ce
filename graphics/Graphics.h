#pragma once

#include "app/Matrix4.h"
#include "graphics/Color.h"
#include "graphics/DrawState.h"
#include "graphics/Geometry.h"
#include "graphics/GraphicsBatch.h"
#include "graphics/GraphicsTransform.h"

#include <memory>
#include <string>

class Font;
class Image;
class ImageInterface;
class ShaderEffectBase;

// A destination of size 0 x 0 that draws nothing: where a drawing context
// made without a destination draws (text measuring relies on it).
extern ImageInterface gEmptyImageInterface;

// The effect that overlay-blended draws go through; the application sets it
// when it loads its "overlay" effect. Null without shader support.
extern ShaderEffectBase* gOverlayShaderEffect;

// How text lines up with the place it is drawn at.
constexpr int kJustifyLeft = -1;
constexpr int kJustifyCentre = 0;
constexpr int kJustifyRight = 1;
// The line spacing of wrapped text that is the font's own.
constexpr int kFontLineSpacing = -1;

// Everything a drawing context carries from draw to draw; widgets save it
// before drawing and restore it for each child.
struct GraphicsState {
    float mTranslateX = 0;
    float mTranslateY = 0;
    // In destination pixels, translation already applied.
    FloatRect mClipRect;
    // Draw mode, cull flag, shader effect and matrix: handed with every draw.
    DrawState mDrawState;
    Color mColor = gColorBlack;
    Font* mFont = nullptr;   // not owned
    bool mColorizeImages = false;
    bool mHasTint = false;
    Color mTint;             // premultiplied
    bool mBatching = false;
    int mBatchLayer = 0;
    bool mLayerMode = false;
};

// The drawing context handed to every widget's draw. It draws into a
// destination (normally the renderer's draw buffer) with a translation, a
// clip rectangle, a colour and the draw state, and can hold image draws back
// into a batch or redirect everything into an off-screen layer that is
// composited when layer mode ends.
class Graphics {
public:
    explicit Graphics(ImageInterface* destination);
    // Draws where the other draws now, in its state, with a batch of its own.
    // An open layer stays the original's: only the original composites it.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    // Sends what is batched and composites an open layer.
    virtual ~Graphics();

    const GraphicsState& GetState() const { return mState; }
    void CopyState(const Graphics& source) { CopyState(source.mState); }
    void CopyState(const GraphicsState& source);
    ImageInterface* GetDestination() const { return mDestination; }

    Font* GetFont() const { return mState.mFont; }
    void SetFont(Font* font) { mState.mFont = font; }
    const Color& GetColor() const { return mState.mColor; }
    void SetColor(const Color& color) { mState.mColor = color; }
    // The first call switches the tint on; later calls multiply it.
    void MultiplyTint(const Color& color);
    // The colour as drawn: multiplied by the tint when there is one.
    Color GetEffectiveColor(const Color& color) const;

    // Ignored in layer mode, where everything adds up.
    void SetDrawMode(int drawMode);
    int GetDrawMode() const { return mState.mDrawState.mDrawMode; }
    void SetBackFaceCulling(bool on) { mState.mDrawState.mCull = on; }
    void SetColorizeImages(bool on) { mState.mColorizeImages = on; }
    // A different effect first sends what is batched under the old one.
    void SetShaderEffect(ShaderEffectBase* effect);
    ShaderEffectBase* GetShaderEffect() const { return mState.mDrawState.mEffect; }
    // The given transform applies after the current one.
    void MultiplyMatrix(const Matrix4& matrix);

    void Translate(float dx, float dy);
    float GetTranslateX() const { return mState.mTranslateX; }
    float GetTranslateY() const { return mState.mTranslateY; }
    // Narrows the clip to a rectangle in local coordinates.
    void ClipRect(float x, float y, int width, int height);
    void ClipRect(const FloatRect& rect);
    // Replaces the clip, kept inside the destination.
    void SetClipRect(float x, float y, int width, int height);
    void SetClipRect(const IntRect& rect);
    const FloatRect& GetClipRect() const { return mState.mClipRect; }

    // Switching batching off sends what was held back; the delta moves this
    // and later draws to a higher (or lower) batch layer.
    void SetBatching(bool on, int layerDelta);
    bool IsBatching() const { return mState.mBatching; }
    void FlushDeferred();
    void SetLayerMode(bool on);
    bool IsLayerMode() const { return mState.mLayerMode; }

    // --- shapes, never batched ---
    void FillRect(int x, int y, int width, int height);
    void FillRect(const IntRect& rect);
    // An outline on exactly the rectangle's edge pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);
    // Cuts a line to the clip rectangle; false when nothing is left. The end
    // points may come back in the other order.
    static bool ClipLine(const FloatRect& clip, float& x1, float& y1, float& x2, float& y2);

    // --- text through the current font (Justification: -1 left, 0 centre, 1 right) ---
    // (x, y) is the left end of the baseline. Nothing without a font.
    void DrawString(const std::string& text, int x, int y);
    // The run of the text from start (a negative length: to the end) within
    // the width; returns the run's width, drawn or not. 0 without a font.
    int DrawTextAligned(const std::string& text, int x, int y, int width, int justification, bool draw = true,
                        int start = 0, int length = -1);
    // Word-wrapped text: breaks at blanks, after hyphens and at line feeds,
    // and cuts words wider than the rectangle. A line spacing of -1 is the
    // font's. Returns the height from the rectangle's top to the bottom of
    // the last line; 0 without a font.
    int DrawTextWrapped(const std::string& text, const IntRect& rect, int lineSpacing, int justification,
                        int* widestLine = nullptr);
    // The first baseline at y.
    int DrawTextWrappedAt(const std::string& text, int x, int y, int width, int justification);
    // The height the text wraps to in the width, in the other context's
    // font, drawing nothing.
    static int GetWrappedTextHeight(const Graphics& fontSource, int width, const std::string& text,
                                    int* widestLine = nullptr);

    // --- images (the translation is added to every position) ---
    void DrawImage(Image* image, int x, int y);
    void DrawImageRegion(Image* image, int x, int y, const IntRect& source);
    void DrawImageF(Image* image, float x, float y, const FloatRect& source);
    void DrawImageF(Image* image, float x, float y, const IntRect& source);
    // Cels count along the rows; cels outside the image's grid draw nothing.
    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, int x, int y, int column, int row);
    void DrawImageStretched(Image* image, int x, int y, int width, int height);
    void DrawImageStretchedRegion(Image* image, const IntRect& destination, const IntRect& source);
    // The source centred on the origin, transformed, then placed at x, y.
    void DrawImageMatrix(Image* image, const Matrix4& matrix, const FloatRect& source, float x, float y);
    void DrawImageTransformed(Image* image, const GraphicsTransform& transform, float x, float y);
    void DrawImageTransformedRegion(Image* image, const GraphicsTransform& transform, const IntRect& source, float x,
                                    float y);
    void DrawImageTransformedF(Image* image, const GraphicsTransform& transform, const FloatRect& source, float x,
                               float y);
    void DrawImageMesh(Image* image, const FloatRect& source, const GraphicsTransform& transform, int columns,
                       int rows, float x, float y);
    void DrawImageMesh(Image* image, const IntRect& source, const GraphicsTransform& transform, int columns, int rows,
                       float x, float y);
    // The image multiplied by a second image (a mask); batched second images
    // must be single-tile images.
    void DrawImageWithSecondImage(Image* image, float x, float y, const FloatRect& source, Image* second,
                                  const FloatRect& secondSource);
    // Overlay blending: the overlay effect gets the image and the destination
    // under it. Nothing is drawn without the overlay effect.
    void DrawImageWithShader(Image* image, float x, float y, const FloatRect& source);
    void DrawImageWithShaderMatrix(Image* image, const GraphicsTransform& transform, const FloatRect& source,
                                   float x, float y);

private:
    // The colour images are drawn with: the colour itself only when
    // colorizing, else white; the tint applies either way.
    Color ImageColor() const;
    FloatRect DestinationBounds() const;
    void RecordImage(Image* image, float x, float y, const FloatRect& source);
    bool CanRecordMatrix(const Matrix4& matrix, const FloatRect& source, float x, float y) const;
    void BeginLayer();
    void EndLayer();
    // The destination image; null for a destination that is no image.
    Image* DestinationImage() const;
    // Copies what the destination image shows from (x, y) on into the
    // scratch image's origin, replacing what the scratch held.
    void CopyDestinationInto(Image& destination, Image& scratch, float x, float y);

    GraphicsState mState;
    ImageInterface* mDestination;
    ImageInterface* mLayerSavedDestination = nullptr;
    std::unique_ptr<Image> mLayerImage;
    GraphicsBatch mBatch;
};
