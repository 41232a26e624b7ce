#pragma once

#include "animation/MotionRecords.h"
#include "animation/PassiveWidget.h"
#include "animation/WidgetTransform.h"
#include "graphics/Geometry.h"
#include "widgets/RemovalListener.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ShaderEffect;

// Passed to a setter as a coordinate, target, pivot, shear or phase: keep
// the current value.
constexpr float kLeaveUnchanged = 268435456.0f;
// The same for the integer clip edges of SetClip.
constexpr int kLeaveUnchangedInt = 0x10000000;

// A bob wave: a sine displacement of its own period.
struct BobWave {
    float mAmplitudeX = 0;
    float mAmplitudeY = 0;
    float mTime = 0;
    float mPeriodOverPi = 0;
};

struct OpacityWave {
    float mAmplitude = 0;
    double mPhase = 0;
    double mRate = 0;
};

struct ScaleSegment {
    float mTarget = 0;
    float mSpeed = 0;
};

struct QueuedMove {
    float mX, mY, mZ;
    float mDx, mDy, mDz;
    float mSpeed, mAccel, mDrag;
};

// A clip rectangle by its edges.
struct ClipEdges {
    float mX1 = -1e6f;
    float mY1 = -1e6f;
    float mX2 = 1e6f;
    float mY2 = 1e6f;
};

// Stepping through the cels of an image: the picture's frames and the
// mask's frames run by the same rules.
struct FrameCycle {
    int mFrame = 0;
    int mCycles = 0;       // 0: endless
    int mStep = 0;
    int mMode = 0;         // 1 forward loop, -1 backward loop, 0 to and fro
    int mFirst = 0;
    int mLast = 0;
    float mTimer = 0;
    float mRate = 0;       // update steps per frame; 0 stopped

    // One timed update; true when the frame changed.
    bool Advance(float fraction);
};

// The animated widget: a PassiveWidget with a depth and a 2D transform
// (angle about an axis, scale, mirroring, shear, pivot), opacity and alpha,
// blend mode, an optional shader, clipping, a mask image, frame animation,
// tessellated drawing, displacement effects (bob, sway, drift) and every
// tween and oscillation that changes these over time. Speeds are per update
// step of 10 ms; angles in degrees.
class DynamicWidget : public PassiveWidget, public RemovalWidget {
public:
    // Starts mouse-invisible; opacity is taken by its size.
    DynamicWidget(int x, int y, Image* image, float opacity);
    ~DynamicWidget() override;

    // --- state, drawing and hit testing ---
    float GetCenterX() const { return mX + mWidth * 0.5f; }
    float GetCenterY() const { return mY + mHeight * 0.5f; }
    // Swaps the image, keeping the widget centred where it was.
    void SetImageCentered(Image* image);
    // Keeps a shared image (one of the catalogue's, which may let it go
    // meanwhile) alive for as long as the widget shows it.
    void KeepImage(std::shared_ptr<Image> image) { mKeptImage = std::move(image); }
    // The widget shows the image and owns it from now on; the size stays.
    void AdoptImage(std::unique_ptr<Image> image);
    // Shows its picture fitted to the height (a panel's top and bottom
    // halves as drawn, its plain middle longer or shorter), owning it from
    // now on; the widget keeps its top and its width.
    void FitPictureToHeight(int height);
    // The mask, kept alive while the widget uses it; null for none.
    void SetMaskImage(std::shared_ptr<Image> mask);
    void SetClip(int x1, int y1, int x2, int y2, bool relative);
    static ClipEdges IntersectClip(const ClipEdges& a, const ClipEdges& b);
    // The clip the widget draws and hit-tests with, in its own coordinates.
    ClipEdges GetLocalClip() const;
    // The bob, sway and drift offsets added to where the widget is drawn.
    FloatPoint GetDisplacement() const;
    void SetRecursiveTransform(bool on) { mRecursiveTransform = on; }
    void SetRecursiveColor(bool on) { mRecursiveColor = on; }
    void SetTesselation(int columns, int rows);
    // Binds the shader's "Clock" to this widget's clock.
    void SetShader(ShaderEffect* effect);
    // The same with an effect the widget owns from now on (null: none).
    void SetOwnShader(std::unique_ptr<ShaderEffect> effect);
    // Draw hands the shader the value the handle finds every time; a value
    // that is gone is not sent.
    void BindShaderConstant(const std::string& name, Handle<float> value) { mShaderConstants[name] = value; }
    // The float field a script names; null for other names. transformChanged
    // tells whether writing it needs a transform rebuild.
    float* GetPropertyPtr(const std::string& name, bool* transformChanged);
    // Whether GetPropertyPtr knows the name.
    static bool IsPropertyName(const std::string& name);

    WidgetTransform& BuildTransform() const;
    // Null when the transform cannot be inverted (a zero scale): such a
    // widget covers no area.
    const Matrix4* GetInverseMatrix() const;

    FloatPoint LocalToParent(float x, float y) const override;
    FloatPoint ParentToLocal(float x, float y) const override;
    void Draw(Graphics* g) override;
    void DrawTree(FlagsModRecord& record, Graphics* g) override;
    // By the picture's pixels: inside the clip, on the current cel and more
    // opaque than "opacity_threshold".
    bool Contains(float x, float y) override;
    // By the scaled rectangle, or a square around a rotated picture.
    bool Contains(int x, int y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int signedCount) override;
    void MouseUp(int x, int y, int signedCount) override;
    void AttachedToContainer(WidgetContainer* container) override;
    void DetachedFromContainer(WidgetContainer* container) override;

    // --- motion ---
    void MoveTo(float x, float y, float z, float dx, float dy, float dz, bool removeWhenDone, float speed = -1,
                float accel = 0, float drag = 1, bool queue = false);
    void SetTarget(float x, float y, float z);
    void SetAcceleration(float ax, float ay, float az);
    void SetDrag(float drag) { mDrag = drag; }
    void StartQueuedMove();
    void ClearMoveQueue() { mMoveQueue.clear(); }
    // Ends every motion and drops the tweens and propels.
    void StopMotion();
    void CircleAround(int centreX, int centreY, float degrees, float speed);
    void ThrowArc(int targetX, int targetY, int maxDy, int time, float angleOffset, bool fromCurrentAngle,
                  int minDy);

    // --- rotation, pivot, mirroring, scale, shear ---
    void Rotate(float degrees, float speed, float accel);
    void Spin(float velocity, float accel);
    void SetRotationAxis(float x, float y, float z);
    // The point turned and scaled about, in the widget's own pixels.
    void SetCenter(float x, float y, float z);
    void Flip(bool vertical);
    void SetScale(float sx, float sy);
    void ScaleBy(float fx, float fy);
    void ScaleTo(float scale, float speed, bool append);
    void ZoomTo(float target, float rate);
    void Pulse(float base, float amplitude, float period, int phaseIndex);
    void SetShear(float sx, float sy, float pivotX, float pivotY, float speed, float accel, float damping);

    // --- displacements: bob, sway, drift ---
    // The most bob waves, and the most opacity waves, a widget keeps: far
    // more than any picture needs, and a bound on an index that would grow
    // the list without end.
    static constexpr int kMaxWaves = 64;
    // A bob wave at the index (a negative index appends; a negative index
    // with both amplitudes 0 removes every wave). The mode picks its start:
    // 0 from the beginning, 1 at random, 2 at the given time. With samePos
    // the widget keeps its place on screen as the displacement changes.
    // False, changing nothing, for a wave past kMaxWaves.
    bool AddBobWave(float amplitudeX, float amplitudeY, float period, int mode, float time, bool samePos, int index);
    // The one sway wave, whose vertical part bounces.
    void Sway(float width, float height, float period, bool random, bool samePos);
    // Wanders along the amplitude's direction through gradient noise.
    void Drift(float amplitudeX, float amplitudeY, float period, bool random);

    // --- opacity, alpha, frames, blinking, time ---
    void FadeTo(float target, float speed, bool removeWhenDone);
    void SetOpacityRange(float base, float minimum, float maximum);
    // An opacity wave at the index, as a bob wave; false, changing nothing,
    // for a wave past kMaxWaves.
    bool AddOpacityWave(int index, float amplitude, float period, int phaseIndex, float phase);
    void SetOpacityNoise(float amplitude, float period);
    void UpdateOpacity();
    void FadeAlpha(float target, float speed);
    void PlayFrames(float rate, int cycles, int mode, int first, int last, float timer);
    void PlayMaskFrames(float rate, int cycles, int mode, int first, int last);
    void SetFrame(int frame);
    void SetMaskFrame(int frame);
    // Shown for halfPeriod steps, hidden for as many, cycles times (0:
    // endlessly), after a hidden start while the counter is negative; a
    // half period of 0 or less ends the blinking at once.
    void Blink(int halfPeriod, int cycles, int start);
    void SetTimeScale(float value, float speed);

    // When idle now the action happens at once; else when animation ends.
    void SetRemoveWhenDone(bool on);
    void SetHideWhenDone(bool on);
    void SetEndCrossfadeWhenDone(bool on);
    void SetEndRecursionWhenDone(bool on);

    // False once every counted change has ended: what a script's "wait"
    // waits for. Propels, oscillations, pulses, displacements, opacity waves,
    // spinning and endless loops do not count.
    bool IsAnimating() const;

    // --- records ---
    void AddTween(std::unique_ptr<TweenRecord> tween) { mTweens.push_back(std::move(tween)); }
    void AddPropel(std::unique_ptr<PropelRecord> propel) { mPropels.push_back(std::move(propel)); }
    // Replaces a record of the same name.
    void SetOscillation(std::unique_ptr<OscillationRecord> record);
    void RemoveOscillation(const std::string& name) { mOscillations.erase(name); }
    OscillationRecord* FindOscillation(const std::string& name);
    void ClearOscillations() { mOscillations.clear(); }

    void UpdateStep() override;
    void UpdateFractionStep(float fraction) override;

    float mTargetX = 0, mTargetY = 0, mTargetZ = 0;
    float mZ = 0;
    float mVelocityX = 0, mVelocityY = 0, mVelocityZ = 0;
    float mAccelX = 0, mAccelY = 0, mAccelZ = 0;
    float mAngle = 0;
    float mRotationLeft = 0;
    float mRotationSpeed = 0;
    float mRotationAccel = 0;
    float mRotationMaxSpeed = 0;
    float mAxisX = 0, mAxisY = 0, mAxisZ = 1;
    bool mSpinning = false;
    int mMirrorX = 1, mMirrorY = 1;
    std::vector<BobWave> mBobWaves;
    float mSwayX = 0, mSwayY = 0, mSwayTime = 0, mSwayPeriod = 0;   // period / pi
    float mDriftX = 0, mDriftY = 0;
    double mDriftPhase = 0, mDriftRate = 0;
    ButtonListener* mButtonListener = nullptr;   // not owned
    Image* mMaskImage = nullptr;                 // not owned
    FloatRect mMaskRect;
    bool mUseMaskRect = false;
    int mDrawMode = 0;
    bool mCull = false;
    std::map<std::string, Handle<float>> mShaderConstants;
    float mBaseOpacity;
    float mMinOpacity = 0;
    float mMaxOpacity = 100;
    // Half the size minus the pivot point: 0 turns about the centre.
    float mPivotX = 0, mPivotY = 0, mPivotZ = 0;
    std::vector<std::unique_ptr<TweenRecord>> mTweens;
    std::vector<std::unique_ptr<PropelRecord>> mPropels;
    std::map<std::string, std::unique_ptr<OscillationRecord>> mOscillations;
    int mCircleCenterX = 0, mCircleCenterY = 0;
    float mCircleAngle = 0, mCircleSpeed = 0, mCircleEnd = 0, mCircleRadius = 0;
    float mDrag = 1;
    bool mArcActive = false, mArcTurns = false;
    float mArcA = 0, mArcB = 0, mArcC = 0;
    float mArcAngleOffset = 0;
    float mScaleX = 1, mScaleSpeedX = 0, mScaleTargetX = 1;
    float mScaleY = 1, mScaleSpeedY = 0, mScaleTargetY = 1;
    std::deque<ScaleSegment> mScaleQueueX, mScaleQueueY;
    float mPulseBase = 0, mPulseAmplitude = 0, mPulsePhase = 0, mPulseRate = 0;
    float mZoomTarget = 0, mZoomRate = 0, mZoomTime = 0;
    std::deque<QueuedMove> mMoveQueue;
    int mBlinkCounter = 0, mBlinkPeriod = 0, mBlinkCycles = 0;
    FrameCycle mFrames;
    FrameCycle mMaskFrames;
    float mOpacity;
    float mFadeTarget = 0;
    float mFadeSpeed = 0;
    std::vector<OpacityWave> mOpacityWaves;
    float mOpacityNoise = 0;
    double mOpacityNoiseRate = 0, mOpacityNoisePhase = 0;
    float mAlpha = 1, mAlphaTarget = 1, mAlphaSpeed = 0;
    float mShearX = 0, mShearTargetX = 0, mShearSpeedX = 0, mShearPivotX = 0;
    float mShearY = 0, mShearTargetY = 0, mShearSpeedY = 0, mShearPivotY = 0;
    float mShearAccelX = 0, mShearMaxSpeedX = 0, mShearAccelY = 0, mShearMaxSpeedY = 0;
    float mShearDamping = 1;
    float mTimeScale = 1, mTimeScaleTarget = 1, mTimeScaleRate = 0;
    float mClock = 0;   // scaled update steps since construction
    bool mRemoveWhenDone = false;
    bool mHideWhenDone = false;
    bool mEndCrossfadeWhenDone = false;
    bool mEndRecursionWhenDone = false;
    bool mOwnsImage = false;
    // The transform and its inverse are caches, rebuilt on first use.
    mutable bool mTransformDirty = true;
    mutable bool mInverseDirty = true;
    mutable bool mTransformed = false;
    bool mTesselated = false;
    int mTessCols = 0, mTessRows = 0;
    ShaderEffect* mShader = nullptr;   // not owned
    bool mRecursiveTransform = false;
    bool mRecursiveColor = false;
    mutable WidgetTransform mTransform;
    mutable Matrix4 mInverse;
    mutable bool mInverseValid = false;
    ClipEdges mAbsClip;   // in the parent's coordinates
    ClipEdges mRelClip;   // relative to the widget's position
    std::shared_ptr<Image> mKeptImage;
    std::shared_ptr<Image> mKeptMask;
    std::unique_ptr<ShaderEffect> mOwnShader;
    // How the clock is named as a shader constant.
    RegisteredObject<float> mClockEntry{&mClock};

private:
    // Places the widget at once so that it stays where it was shown before
    // its displacement changed from the given one.
    void KeepShownPlace(FloatPoint displacementBefore);
    void DrawPicture(Graphics* g);
    // The picture pixel under a local point, in image coordinates; false
    // when the point maps onto no pixel of the current cel.
    bool PixelAt(float x, float y, int* pixelX, int* pixelY);
    void PlaceAt(float x, float y, float z);
    void AdvanceMotion(float fraction);
    void AdvanceRotation(float fraction);
    void AdvanceZoom(float fraction);
    void AdvanceShear(float fraction);
    void RunWhenDoneActions();
    void ApplyBlinkVisibility();
    int CelCount() const { return CelCountOf(mImage); }
    static int CelCountOf(const Image* image);
};
