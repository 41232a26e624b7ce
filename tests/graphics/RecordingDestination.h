/*
 * Stands in for a real drawing destination in tests. RecordingDestination implements
 * ImageInterface by appending one DestinationCall per call to mCalls and drawing nothing, so a
 * test can run drawing code against it and then read back each call's name, images, placement,
 * clip and state in order. SizedImages builds Image objects of a chosen size and cel grid without
 * pixels, all tied to one renderer on a fixed 64 x 48 host, and keeps them alive as long as
 * itself.
 */
#pragma once

#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/ImageInterface.h"
#include "graphics/FixedSizeRendererHost.h"

#include <memory>
#include <string>
#include <vector>

// One call that reached the destination, with what the drawing context
// handed it.
struct DestinationCall {
    // The name of the overridden method that was called, such as "FillRect".
    std::string mWhat;
    Image* mImage = nullptr;
    Image* mSecond = nullptr;
    float mX = 0;
    float mY = 0;
    FloatRect mSource;
    FloatRect mSecondSource;
    // True only when the call passed a clip; otherwise mClip keeps its default value and means
    // nothing.
    bool mHasClip = false;
    FloatRect mClip;
    // The rectangle of FillRect, or the destination of DrawImageStretched.
    IntRect mRect;
    float mX2 = 0;
    float mY2 = 0;
    Color mColor;
    DrawState mState;
    std::vector<ImageRecord> mRecords;
    std::vector<MaskedRecord> mMasked;
};

// A destination that draws nothing and writes down every call.
class RecordingDestination : public ImageInterface {
public:
    // mWidth and mHeight are not declared in this class, so they are members of ImageInterface.
    RecordingDestination(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }

    void FillRect(const IntRect& rect, const Color& color, const DrawState& state) override
    {
        DestinationCall& call = Add("FillRect", nullptr, color, state);
        call.mRect = rect;
    }
    void DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) override
    {
        DestinationCall& call = Add("DrawLine", nullptr, color, state);
        call.mX = x1;
        call.mY = y1;
        call.mX2 = x2;
        call.mY2 = y2;
    }
    void DrawImage(Image* source, float x, float y, const FloatRect& sourceRect, const Color& color,
                   const DrawState& state) override
    {
        AddPlaced("DrawImage", source, x, y, sourceRect, nullptr, color, state);
    }
    void DrawImageClipped(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect& clip,
                          const Color& color, const DrawState& state) override
    {
        AddPlaced("DrawImageClipped", source, x, y, sourceRect, &clip, color, state);
    }
    void DrawImageStretched(Image* source, const IntRect& destination, const FloatRect& sourceRect,
                            const FloatRect* clip, const Color& color, const DrawState& state) override
    {
        // A stretched draw has no position, so x and y are recorded as 0 and the destination goes
        // in mRect.
        AddPlaced("DrawImageStretched", source, 0, 0, sourceRect, clip, color, state).mRect = destination;
    }
    void DrawImageMatrix(Image* source, float x, float y, const FloatRect& sourceRect, const FloatRect* clip,
                         const Color& color, const DrawState& state, const Matrix4&) override
    {
        // The matrix argument is not recorded.
        AddPlaced("DrawImageMatrix", source, x, y, sourceRect, clip, color, state);
    }
    void DrawImageWithSecondTextureClipped(Image* source, float x, float y, const FloatRect& sourceRect,
                                           Image* second, const FloatRect& secondRect, const FloatRect& clip,
                                           const Color& color, const DrawState& state) override
    {
        DestinationCall& call = AddPlaced("DrawImageWithSecondTextureClipped", source, x, y, sourceRect, &clip, color,
                                          state);
        call.mSecond = second;
        call.mSecondSource = secondRect;
    }
    void DrawImageBatch(Image* source, const std::vector<ImageRecord>& records, const DrawState& state) override
    {
        // Batch calls take no colour, so mColor stays Color{}; the records are copied whole.
        Add("DrawImageBatch", source, Color{}, state).mRecords = records;
    }
    void DrawImageBatchWithSecondTile(Image* source, Image* second, const std::vector<MaskedRecord>& records,
                                      const DrawState& state) override
    {
        DestinationCall& call = Add("DrawImageBatchWithSecondTile", source, Color{}, state);
        call.mSecond = second;
        call.mMasked = records;
    }

    // One entry per call, in the order the calls arrived.
    std::vector<DestinationCall> mCalls;

private:
    // Returns a reference into mCalls, which stays valid only until the next call is added, since
    // push_back may move the elements.
    DestinationCall& Add(const std::string& what, Image* image, const Color& color, const DrawState& state)
    {
        DestinationCall call;
        call.mWhat = what;
        call.mImage = image;
        call.mColor = color;
        call.mState = state;
        mCalls.push_back(call);
        return mCalls.back();
    }
    // Fills the common fields through Add, then the placement; a null clip leaves mHasClip false.
    DestinationCall& AddPlaced(const std::string& what, Image* image, float x, float y, const FloatRect& source,
                               const FloatRect* clip, const Color& color, const DrawState& state)
    {
        DestinationCall& call = Add(what, image, color, state);
        call.mX = x;
        call.mY = y;
        call.mSource = source;
        call.mHasClip = clip != nullptr;
        if (clip)
            call.mClip = *clip;
        return call;
    }
};

// Images without pixels, of a given size and cel grid, for logic tests.
class SizedImages {
public:
    // mHost is declared before mRenderer, so it is built first and its address is ready when the
    // renderer takes it.
    SizedImages() : mRenderer(&mHost) {}

    // Rows and columns default to a single cel; each image is owned by mImages and lives until
    // this object is destroyed.
    Image* Make(int width, int height, int rows = 1, int columns = 1)
    {
        mImages.push_back(std::make_unique<Image>(mRenderer));
        Image* image = mImages.back().get();
        image->Create(width, height);
        image->SetCelLayout(rows, columns);
        return image;
    }

private:
    FixedSizeRendererHost mHost{64, 48};
    D3DInterface mRenderer;
    std::vector<std::unique_ptr<Image>> mImages;
};
