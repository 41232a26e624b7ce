// The tweens of DynamicWidget: the setters that start each change and the
// per-step updates that advance them.
#include "animation/DynamicWidget.h"

#include "animation/PerlinNoise.h"
#include "app/MersenneRandom.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Degrees(double radians)
{
    return float(radians * 180.0 / std::numbers::pi);
}

// Whether a value moving in the direction's sign has reached or passed the target.
bool ReachedOrPassed(float value, float target, float direction)
{
    // A direction of 0 falls to the second test, value <= target. Landing exactly on the target
    // counts as reaching it.
    return direction > 0 ? value >= target : value <= target;
}

// Whether it has gone strictly beyond the target.
bool StrictlyPassed(float value, float target, float direction)
{
    // Equality does not count, so a fade whose step lands exactly on its target keeps its speed
    // and is snapped back on the following step, once it has gone past.
    return direction > 0 ? value > target : value < target;
}

float Keep(float value, float current)
{
    // kLeaveUnchanged means keep the current value; e.g. MoveTo with x = kLeaveUnchanged, dx = 20
    // and mX = 100 aims at 120.
    return value == kLeaveUnchanged ? current : value;
}

// An axis has arrived once it reached its target moving towards it, or when
// it does not move at all.
bool HasArrived(float oldValue, float newValue, float target, float velocity, float accel)
{
    // Moving up, the axis arrives once at or past the target; if braking (negative accel) it must
    // also have come from below this step. Example: 0 to 10 at velocity 2 arrives on the fifth
    // step.
    if (velocity > 0)
        return newValue >= target && (accel >= 0 || oldValue < target);
    if (velocity < 0)
        return newValue <= target && (accel <= 0 || oldValue > target);
    // An axis at rest has arrived only if nothing accelerates it; one at rest with an acceleration
    // has yet to start.
    return accel == 0;
}

bool Crossed(float oldValue, float newValue, float target)
{
    // True only when the value began strictly on one side; starting exactly on the target gives
    // false.
    return (oldValue < target && newValue >= target) || (oldValue > target && newValue <= target);
}

// The speed that starts the next scale segment, signed towards its target.
void StartScaleSegment(float scale, float& target, float& speed, const std::deque<ScaleSegment>& queue)
{
    // An empty queue ends scaling on this axis with speed 0 and leaves the old target as it was.
    if (queue.empty()) {
        speed = 0;
        return;
    }
    target = queue.front().mTarget;
    // The front segment is the running one and stays queued until reached. Example: scale 1,
    // target 0.5, speed 0.1 gives -0.1 per step.
    speed = target < scale ? -queue.front().mSpeed : queue.front().mSpeed;
}

// On reaching the target the scale snaps there, the finished segment is dropped and the next
// starts from the snapped value. Example: 1 towards 2 at 0.25 per whole step reads 1.25, 1.5,
// 1.75, then 2.
void AdvanceScale(float fraction, float& scale, float& speed, float& target, std::deque<ScaleSegment>& queue)
{
    if (speed == 0)
        return;
    scale += speed * fraction;
    if (!ReachedOrPassed(scale, target, speed))
        return;
    scale = target;
    if (!queue.empty())
        queue.pop_front();
    StartScaleSegment(scale, target, speed, queue);
}

// One shear axis: speeding up towards its maximum, then moving to its target.
void AdvanceShearAxis(float fraction, float& value, float target, float& speed, float& accel, float maxSpeed)
{
    // The speed grows by accel until it meets maxSpeed in the direction of accel; then accel
    // clears and the speed is held.
    if (accel != 0) {
        speed += accel * fraction;
        if (ReachedOrPassed(speed, maxSpeed, accel)) {
            speed = maxSpeed;
            accel = 0;
        }
    }
    if (speed == 0)
        return;
    value += speed * fraction;
    if (ReachedOrPassed(value, target, speed)) {
        value = target;
        speed = 0;
        accel = 0;
    }
}

// Only a coasting axis (moving, not accelerating) is damped. Below 0.0001 the speed snaps to 0 so
// IsAnimating can turn false; damping 0.5 from 0.001 gives 0.0005, 0.00025, 0.000125, then 0.
void DampShear(float& speed, float accel, float damping)
{
    if (speed == 0 || accel != 0)
        return;
    speed *= damping;
    if (std::fabs(speed) < 0.0001f)
        speed = 0;
}

// y = a t^2 + b t + c through three points; false when two share a time.
bool FitParabola(double t0, double y0, double t1, double y1, double t2, double y2, double* a, double* b, double* c)
{
    // Lagrange form: each l is one y over the products of its time differences, and a, b, c are
    // the expanded sums. Example: (0,0), (1,1), (2,4) give l = 0, -1, 2, so a = 1, b = 0, c = 0,
    // that is y = t^2.
    const double d01 = t0 - t1;
    const double d02 = t0 - t2;
    const double d12 = t1 - t2;
    if (d01 == 0 || d02 == 0 || d12 == 0)
        return false;
    const double l0 = y0 / (d01 * d02);
    const double l1 = y1 / (-d01 * d12);
    const double l2 = y2 / (d02 * d12);
    *a = l0 + l1 + l2;
    *b = -(l0 * (t1 + t2) + l1 * (t0 + t2) + l2 * (t0 + t1));
    *c = l0 * t1 * t2 + l1 * t0 * t2 + l2 * t0 * t1;
    return true;
}

} // namespace

// mTimer collects time until it reaches mRate, the steps per frame; at most one frame is taken per
// call, and the result says whether one was. Mode 0 bounces between mFirst and mLast, each bounce
// ending a cycle; mode 1 ends one on stepping past mLast; other modes on stepping below mFirst.
bool FrameCycle::Advance(float fraction)
{
    if (mRate <= 0)
        return false;
    mTimer += fraction;
    if (mTimer < mRate)
        return false;
    // Subtracting keeps the leftover: with rate 2.5 and whole steps, frames come after 3 steps,
    // then 2, and so on.
    mTimer -= mRate;
    const int shown = mFrame;
    mFrame += mStep;
    bool cycleEnded = false;
    if (mMode == 0) {
        if ((mStep > 0 && mFrame >= mLast) || (mStep < 0 && mFrame <= mFirst)) {
            mStep = -mStep;
            cycleEnded = true;
        }
    } else if (mMode == 1) {
        cycleEnded = mFrame > mLast;
    } else {
        cycleEnded = mFrame < mFirst;
    }
    // mCycles of 0 counts nothing. When the last counted cycle ends the rate drops to 0 and,
    // outside bounce mode, the frame returns to the one shown before the step. Example: mode 1,
    // cels 0..3, one cycle: the step from 3 to 4 ends it and the widget stays on 3.
    if (cycleEnded && mCycles != 0 && --mCycles == 0) {
        mRate = 0;
        if (mMode != 0)
            mFrame = shown;
    }
    if (mFrame < mFirst)
        mFrame = mLast;
    else if (mFrame > mLast)
        mFrame = mFirst;
    return true;
}

// --- motion ---

void DynamicWidget::MoveTo(float x, float y, float z, float dx, float dy, float dz, bool removeWhenDone, float speed,
                           float accel, float drag, bool queue)
{
    const bool moving = mVelocityX != 0 || mVelocityY != 0 || mVelocityZ != 0 || mAccelX != 0 || mAccelY != 0 ||
                        mAccelZ != 0;
    // Only with queue set and a move running is the request stored; otherwise it replaces any
    // motion. The raw arguments are kept, so kLeaveUnchanged is resolved when the move starts.
    if (queue && moving) {
        mMoveQueue.push_back(QueuedMove{x, y, z, dx, dy, dz, speed, accel, drag});
        return;
    }
    const float targetX = Keep(x, mX) + dx;
    const float targetY = Keep(y, mY) + dy;
    const float targetZ = Keep(z, mZ) + dz;
    if (speed == 0 && accel == 0) {
        PlaceAt(targetX, targetY, targetZ);
    } else {
        mTargetX = targetX;
        mTargetY = targetY;
        mTargetZ = targetZ;
        const float distX = targetX - mX;
        const float distY = targetY - mY;
        const float distZ = targetZ - mZ;
        const float distance = std::sqrt(distX * distX + distY * distY + distZ * distZ);
        if (distance > 0) {
            if (speed < 0) {
                // A negative speed grows with the logarithm of the distance: 100 pixels gives
                // about 1.8 × 4.6 - 0.1 ≈ 8.2 per step.
                speed = std::log(distance) * 1.8f - 0.1f;
                // Below about a pixel the automatic speed is 0 or points
                // away from the target, and the widget would never arrive.
                if (speed <= 0)
                    speed = distance;
            }
            // Unit direction times speed: an offset of 30, 40 (distance 50) at speed 5 gives 3 and
            // 4 per step. At zero distance the velocity is not touched.
            mVelocityX = distX * speed / distance;
            mVelocityY = distY * speed / distance;
            mVelocityZ = distZ * speed / distance;
        }
        const bool accelerates = accel != 0 && distance != 0;
        mAccelX = accelerates ? distX * accel / distance : 0;
        mAccelY = accelerates ? distY * accel / distance : 0;
        mAccelZ = accelerates ? distZ * accel / distance : 0;
        // UpdateStep multiplies the x-y speed by the drag; 1 means none.
        mDrag = drag;
    }
    // The flag is sticky across calls. If nothing animates afterwards, as after an instant jump,
    // the widget is removed at once.
    mRemoveWhenDone |= removeWhenDone;
    if (mRemoveWhenDone && !IsAnimating()) {
        mRemoveWhenDone = false;
        RemoveFromParent();
    }
}

// Only where the move stops changes; the velocity is not re-aimed, so arrival is judged against
// the new target.
void DynamicWidget::SetTarget(float x, float y, float z)
{
    mTargetX = Keep(x, mTargetX);
    mTargetY = Keep(y, mTargetY);
    mTargetZ = Keep(z, mTargetZ);
}

void DynamicWidget::SetAcceleration(float ax, float ay, float az)
{
    mAccelX = ax;
    mAccelY = ay;
    mAccelZ = az;
}

void DynamicWidget::StartQueuedMove()
{
    if (mMoveQueue.empty())
        return;
    // Copied and popped before MoveTo runs; queue false makes it start now, and removeWhenDone
    // false adds no removal request.
    const QueuedMove move = mMoveQueue.front();
    mMoveQueue.pop_front();
    MoveTo(move.mX, move.mY, move.mZ, move.mDx, move.mDy, move.mDz, false, move.mSpeed, move.mAccel, move.mDrag,
           false);
}

// Rotation, circling and the move queue are left alone, so AdvanceMotion can start the next queued
// move right after.
void DynamicWidget::StopMotion()
{
    mArcActive = false;
    mVelocityX = mVelocityY = mVelocityZ = 0;
    mAccelX = mAccelY = mAccelZ = 0;
    mDrag = 1;
    mTweens.clear();
    mPropels.clear();
}

void DynamicWidget::CircleAround(int centreX, int centreY, float degrees, float speed)
{
    // Radius and start angle come from the widget's place relative to the centre; negating the
    // angle makes positive degrees turn counter-clockwise with screen y growing down. Example:
    // widget at (110,100) around (100,100): radius 10, angle 0; 90 degrees ends straight above the
    // centre.
    mCircleCenterX = centreX;
    mCircleCenterY = centreY;
    mCircleRadius = std::hypot(mX - centreX, mY - centreY);
    mCircleAngle = -Degrees(std::atan2(mY - centreY, mX - centreX));
    mCircleEnd = mCircleAngle + degrees;
    if (speed < 0)
        speed = 1;
    mCircleSpeed = degrees > 0 ? speed : -speed;
}

void DynamicWidget::ThrowArc(int targetX, int targetY, int maxDy, int time, float angleOffset, bool fromCurrentAngle,
                             int minDy)
{
    // A zero minDy or a time below one step cancels any running arc instead of starting one.
    if (minDy == 0 || time < 1) {
        mArcActive = false;
        return;
    }
    // The arc only advances on steps where x changes, so a throw straight up or down is nudged one
    // pixel left to get a horizontal velocity.
    if (mX == targetX)
        MoveWidget(mX - 1, mY);
    const int startY = int(mY);
    const int low = std::min(startY, targetY);
    const int high = std::max(startY, targetY);
    // Screen y grows downwards: a negative minDy throws upwards.
    const int apex = minDy > 0 ? std::max(low + maxDy, high + minDy) : std::min(high + maxDy, low + minDy);
    // Apex example: start 300, target 200, maxDy -50, minDy -100 give min(300 - 50, 200 - 100) =
    // 100. Times are mClock values, so the arc spans now to time steps on.
    const double t0 = mClock;
    const double t1 = t0 + time;
    mTargetX = float(targetX);
    mTargetY = float(targetY);
    mTargetZ = mZ;
    // x covers its distance at a constant rate, e.g. 200 pixels in 50 steps is 4 per step; y
    // velocity is 0 because the parabola sets y.
    mVelocityX = (targetX - mX) / time;
    mVelocityY = 0;
    mVelocityZ = 0;
    // The first guess at the apex time weighs rise against fall: start 300, apex 100, target 200
    // puts it two thirds of the way. An apex halfway between the ends (span 0) falls back to the
    // midpoint.
    const double apexSpan = 2.0 * apex - startY - targetY;
    double apexTime = apexSpan != 0 ? (t1 - t0) * (apex - startY) / apexSpan + t0 : (t0 + t1) / 2;
    double a = 0, b = 0, c = startY;
    // Up to ten rounds: fit a parabola through start, guessed apex and target, then average the
    // guess with its vertex time -b/2a. A failed fit or a == 0 stops early.
    for (int i = 0; i < 10; ++i) {
        if (!FitParabola(t0, startY, apexTime, apex, t1, targetY, &a, &b, &c) || a == 0)
            break;
        apexTime = (apexTime - b / (2 * a)) * 0.5;
    }
    mArcA = float(a);
    mArcB = float(b);
    mArcC = float(c);
    mArcAngleOffset = angleOffset;
    mArcTurns = angleOffset != kLeaveUnchanged;
    // The offset makes the tangent angle at the start equal the current mAngle, so the first step
    // does not jump.
    if (fromCurrentAngle)
        mArcAngleOffset = mAngle - (Degrees(std::atan2(2 * a * t0 + b, -mVelocityX)) - 90);
    mArcActive = true;
}

// --- rotation, pivot, mirroring, scale, shear ---

void DynamicWidget::Rotate(float degrees, float speed, float accel)
{
    // Without speed or accel the turn is instant and also finishes whatever is left of a running
    // turn.
    if (speed == 0 && accel == 0) {
        mAngle += mRotationLeft + degrees;
        mRotationLeft = 0;
        mRotationSpeed = 0;
        mTransformDirty = true;
        MarkDirty();
        return;
    }
    // A timed turn cancels a spin and adds to what is left: 30 left plus Rotate(60, 2) turns 90
    // more at 2 per step. With accel, the speed ramps towards this value instead.
    mSpinning = false;
    mRotationLeft += degrees;
    if (speed < 0)
        speed = 1;
    const float signedSpeed = mRotationLeft > 0 ? speed : (mRotationLeft < 0 ? -speed : 0);
    mRotationAccel = accel;
    if (accel == 0)
        mRotationSpeed = signedSpeed;
    else
        mRotationMaxSpeed = signedSpeed;
}

// AdvanceRotation ignores mRotationLeft while spinning, and IsAnimating counts a spin as idle, so
// it never holds back the when-done actions.
void DynamicWidget::Spin(float velocity, float accel)
{
    mRotationLeft = 0;
    mSpinning = velocity != 0;
    mRotationAccel = accel;
    if (accel == 0)
        mRotationSpeed = velocity;
    else
        mRotationMaxSpeed = velocity;
}

void DynamicWidget::SetRotationAxis(float x, float y, float z)
{
    // Stored as a unit vector, e.g. (0, 3, 4) becomes (0, 0.6, 0.8).
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero vector names no axis; the old one stays.
    if (length == 0)
        return;
    mAxisX = x / length;
    mAxisY = y / length;
    mAxisZ = z / length;
    mTransformDirty = true;
}

void DynamicWidget::SetCenter(float x, float y, float z)
{
    // The pivot is an offset from the widget's middle: with width 100, x = 50 gives 0 and x = 0
    // gives 50.
    if (x != kLeaveUnchanged)
        mPivotX = mWidth / 2.0f - x;
    if (y != kLeaveUnchanged)
        mPivotY = mHeight / 2.0f - y;
    if (z != kLeaveUnchanged)
        mPivotZ = -z;
    mTransformDirty = true;
}

void DynamicWidget::Flip(bool vertical)
{
    if (vertical)
        mMirrorY = -mMirrorY;
    else
        mMirrorX = -mMirrorX;
    mTransformDirty = true;
}

void DynamicWidget::SetScale(float sx, float sy)
{
    mScaleX = sx;
    mScaleY = sy;
    mTransformDirty = true;
}

void DynamicWidget::ScaleBy(float fx, float fy)
{
    SetScale(mScaleX * fx, mScaleY * fy);
}

void DynamicWidget::ScaleTo(float scale, float speed, bool append)
{
    // Without append the pending segments go and the new one starts from the current scale at
    // once.
    if (!append) {
        mScaleQueueX.clear();
        mScaleQueueY.clear();
    }
    if (speed == 0) {
        // Nothing is queued any more for a running segment to go on to.
        if (!append)
            mScaleSpeedX = mScaleSpeedY = 0;
        SetScale(scale, scale);
        return;
    }
    // A segment starts now only on an axis with nothing queued; otherwise it waits for
    // AdvanceScale to pop those ahead. Each axis moves from its own scale.
    const bool startX = mScaleQueueX.empty();
    const bool startY = mScaleQueueY.empty();
    mScaleQueueX.push_back(ScaleSegment{scale, speed});
    mScaleQueueY.push_back(ScaleSegment{scale, speed});
    if (startX)
        StartScaleSegment(mScaleX, mScaleTargetX, mScaleSpeedX, mScaleQueueX);
    if (startY)
        StartScaleSegment(mScaleY, mScaleTargetY, mScaleSpeedY, mScaleQueueY);
}

void DynamicWidget::ZoomTo(float target, float rate)
{
    // Zoom scale is base / (1 + rate × time), with the start scale in mPulseBase, which Pulse
    // shares. Growing gives a negative rate: base 1, target 2, rate 0.01 reaches 2 after 50 steps.
    mPulseBase = mScaleX;
    mZoomTarget = target;
    mZoomRate = mScaleX <= target ? -rate : rate;
    mZoomTime = 0;
}

void DynamicWidget::Pulse(float base, float amplitude, float period, int phaseIndex)
{
    // Scale is base + sin(phase) × amplitude; phaseIndex counts quarter turns, so 1 starts at base
    // + amplitude. The phase moves pi per period, so a full rise and fall takes two periods.
    mPulseBase = base;
    mPulseAmplitude = amplitude;
    mPulsePhase = phaseIndex * kPi / 2;
    if (period <= 0)
        period = 100;
    mPulseRate = kPi / period;
    const float scale = base + std::sin(mPulsePhase) * amplitude;
    SetScale(scale, scale);
}

// Pivots and damping are taken even when the call then does nothing for a zero distance.
void DynamicWidget::SetShear(float sx, float sy, float pivotX, float pivotY, float speed, float accel, float damping)
{
    sx = Keep(sx, mShearX);
    sy = Keep(sy, mShearY);
    mShearPivotX = Keep(pivotX, mShearPivotX);
    mShearPivotY = Keep(pivotY, mShearPivotY);
    mShearDamping = damping;
    if (speed == 0) {
        mShearX = sx;
        mShearY = sy;
        mShearSpeedX = mShearSpeedY = mShearAccelX = mShearAccelY = 0;
        mTransformDirty = true;
        return;
    }
    const float dx = sx - mShearX;
    const float dy = sy - mShearY;
    const float length = std::hypot(dx, dy);
    if (length == 0)
        return;
    // A negative speed means 0.01. The top speed is split along the straight path: (0,0) to
    // (0.3,0.4) at 0.05 gives 0.03 and 0.04.
    if (speed < 0)
        speed = 0.01f;
    mShearTargetX = sx;
    mShearTargetY = sy;
    mShearMaxSpeedX = dx * speed / length;
    mShearMaxSpeedY = dy * speed / length;
    // With accel both axes start at rest and speed up by the same accel, signed towards each
    // target, until each reaches its own top speed.
    if (accel == 0) {
        mShearSpeedX = mShearMaxSpeedX;
        mShearSpeedY = mShearMaxSpeedY;
    } else {
        mShearSpeedX = mShearSpeedY = 0;
        mShearAccelX = dx >= 0 ? accel : -accel;
        mShearAccelY = dy >= 0 ? accel : -accel;
    }
}

// --- opacity, alpha, frames, blinking, time ---

void DynamicWidget::FadeTo(float target, float speed, bool removeWhenDone)
{
    // Both base and shown opacity are set; UpdateOpacity recomputes the shown one from the base
    // when it next runs.
    if (speed == 0) {
        mBaseOpacity = target;
        mOpacity = target;
        MarkDirty();
    } else {
        mFadeTarget = target;
        if (speed < 0)
            speed = 0.02f;
        // The fade moves the base opacity, which UpdateOpacity combines with waves and noise; 0.02
        // per step when speed is negative.
        mFadeSpeed = target < mBaseOpacity ? -speed : speed;
    }
    // Unlike MoveTo, removal waits for an update that finds the widget idle.
    mRemoveWhenDone |= removeWhenDone;
}

void DynamicWidget::SetOpacityRange(float base, float minimum, float maximum)
{
    mBaseOpacity = base;
    mMinOpacity = minimum;
    mMaxOpacity = maximum;
}

bool DynamicWidget::AddOpacityWave(int index, float amplitude, float period, int phaseIndex, float phase)
{
    if (index < 0 && amplitude == 0) {
        mOpacityWaves.clear();
        return true;
    }
    // A negative index appends up to kMaxWaves; a larger index grows the list with default waves
    // to reach it.
    if (index >= kMaxWaves || (index < 0 && mOpacityWaves.size() >= size_t(kMaxWaves)))
        return false;
    if (index < 0) {
        index = int(mOpacityWaves.size());
        mOpacityWaves.emplace_back();
    } else if (index >= int(mOpacityWaves.size())) {
        mOpacityWaves.resize(index + 1);
    }
    OpacityWave& wave = mOpacityWaves[index];
    wave.mAmplitude = amplitude;
    // An explicit phase wins; phaseIndex below -1 picks a random one; otherwise quarter turns, so
    // -1 starts at base - amplitude.
    if (phase != kLeaveUnchanged)
        wave.mPhase = phase;
    else if (phaseIndex < -1)
        wave.mPhase = RandDouble(2 * std::numbers::pi);
    else
        wave.mPhase = phaseIndex * std::numbers::pi / 2;
    if (period <= 0)
        period = 100;
    wave.mRate = std::numbers::pi / period;
    UpdateOpacity();
    return true;
}

void DynamicWidget::SetOpacityNoise(float amplitude, float period)
{
    mOpacityNoise = amplitude;
    // The noise phase moves 1/period per step, 0.01 without a period, from a random start below
    // 10000.
    mOpacityNoiseRate = period > 0 ? 1.0 / period : 0.01;
    mOpacityNoisePhase = RandDouble(10000);
    UpdateOpacity();
}

void DynamicWidget::UpdateOpacity()
{
    // Example: base 0.5 plus a 0.3 wave at its peak gives 0.8, cut to 0.7 if that is the maximum.
    // If the minimum exceeds the maximum, the minimum wins.
    float opacity = mBaseOpacity;
    for (const OpacityWave& wave : mOpacityWaves) {
        if (wave.mAmplitude != 0)
            opacity += wave.mAmplitude * float(std::sin(wave.mPhase));
    }
    if (mOpacityNoise != 0)
        opacity += mOpacityNoise * PerlinNoise1(mOpacityNoisePhase);
    mOpacity = std::max(mMinOpacity, std::min(mMaxOpacity, opacity));
}

void DynamicWidget::FadeAlpha(float target, float speed)
{
    // Same pattern as FadeTo, but on mAlpha, which no waves or clamp touch.
    if (speed == 0) {
        mAlpha = target;
        return;
    }
    mAlphaTarget = target;
    if (speed < 0)
        speed = 0.02f;
    mAlphaSpeed = target < mAlpha ? -speed : speed;
}

namespace {

// A cel range kept within the image, so the frames never step past its cels.
void StartFrames(FrameCycle& frames, int celCount, float rate, int cycles, int mode, int first, int last, float timer)
{
    // Negative last counts from the end, then all is clamped: with 8 cels, last -1 or 20 gives 7
    // and first 9 gives 7. No cels gives 0..0. The current frame is left as it is.
    if (last < 0)
        last += celCount;
    const int lastCel = std::max(0, celCount - 1);
    frames.mRate = rate;
    frames.mTimer = timer;
    // Frames that never step never end a cycle: counted cycles would keep
    // the widget animating for good.
    frames.mCycles = rate > 0 ? cycles : 0;
    frames.mLast = std::clamp(last, 0, lastCel);
    frames.mFirst = std::clamp(first, 0, frames.mLast);
    frames.mMode = mode;
    frames.mStep = mode == -1 ? -1 : 1;
}

} // namespace

void DynamicWidget::PlayFrames(float rate, int cycles, int mode, int first, int last, float timer)
{
    StartFrames(mFrames, CelCount(), rate, cycles, mode, first, last, timer);
}

void DynamicWidget::PlayMaskFrames(float rate, int cycles, int mode, int first, int last)
{
    StartFrames(mMaskFrames, CelCountOf(mMaskImage), rate, cycles, mode, first, last, 0);
}

void DynamicWidget::SetFrame(int frame)
{
    // The timer restarts even when the frame is refused, so the next automatic step waits a full
    // rate.
    mFrames.mTimer = 0;
    // A frame the image does not have is not taken.
    if (frame != mFrames.mFrame && frame >= 0 && frame < CelCount()) {
        mFrames.mFrame = frame;
        MarkDirty();
    }
}

void DynamicWidget::SetMaskFrame(int frame)
{
    mMaskFrames.mTimer = 0;
    if (frame != mMaskFrames.mFrame && frame >= 0 && frame < CelCountOf(mMaskImage)) {
        mMaskFrames.mFrame = frame;
        MarkDirty();
    }
}

void DynamicWidget::Blink(int halfPeriod, int cycles, int start)
{
    // Without a half period there is nothing to count; counted cycles
    // would keep the widget animating for good.
    const bool blinks = halfPeriod > 0;
    // The counter runs through a period and the widget shows in its first half; half period 10
    // with start 10 begins hidden. cycles 0 blinks for ever.
    mBlinkCounter = blinks ? start : 0;
    mBlinkPeriod = blinks ? 2 * halfPeriod : 0;
    mBlinkCycles = blinks ? cycles : 0;
    ApplyBlinkVisibility();
}

void DynamicWidget::ApplyBlinkVisibility()
{
    const bool shown = mBlinkPeriod == 0 || (mBlinkCounter >= 0 && mBlinkCounter < mBlinkPeriod / 2);
    SetVisible(shown);
}

void DynamicWidget::SetTimeScale(float value, float speed)
{
    if (value == mTimeScale)
        return;
    if (speed == 0) {
        mTimeScale = value;
        return;
    }
    mTimeScaleTarget = value;
    if (speed < 0)
        speed = 0.01f;
    // The ramp runs in unscaled time in UpdateFractionStep; 0.01 per step when speed is negative.
    mTimeScaleRate = value <= mTimeScale ? -speed : speed;
}

// --- when done ---

void DynamicWidget::SetRemoveWhenDone(bool on)
{
    // When idle the action happens now; otherwise RunWhenDoneActions performs it later. Passing
    // false just stores false.
    if (on && !IsAnimating())
        RemoveFromParent();
    else
        mRemoveWhenDone = on;
}

void DynamicWidget::SetHideWhenDone(bool on)
{
    if (on && !IsAnimating())
        SetVisible(false);
    else
        mHideWhenDone = on;
}

void DynamicWidget::SetEndCrossfadeWhenDone(bool on)
{
    if (on && !IsAnimating())
        mWidgetFlagsMod.mAddFlags &= ~WIDGETFLAGS_LAYER;
    else
        mEndCrossfadeWhenDone = on;
}

void DynamicWidget::SetEndRecursionWhenDone(bool on)
{
    if (on && !IsAnimating())
        mRecursiveTransform = mRecursiveColor = false;
    else
        mEndRecursionWhenDone = on;
}

void DynamicWidget::RunWhenDoneActions()
{
    // Removal returns at once, so other set flags stay set and unacted on. Each flag clears before
    // its action, so it runs once.
    if (mRemoveWhenDone) {
        mRemoveWhenDone = false;
        RemoveFromParent();
        return;
    }
    if (mHideWhenDone) {
        mHideWhenDone = false;
        SetVisible(false);
    }
    if (mEndCrossfadeWhenDone) {
        mEndCrossfadeWhenDone = false;
        mWidgetFlagsMod.mAddFlags &= ~WIDGETFLAGS_LAYER;
    }
    if (mEndRecursionWhenDone) {
        mEndRecursionWhenDone = false;
        mRecursiveTransform = mRecursiveColor = false;
    }
}

bool DynamicWidget::IsAnimating() const
{
    // Counted blink and frame cycles keep the widget animating; endless ones (0) do not, nor do
    // spins, waves, bobs, sway, drift, pulse, noise, oscillations or propels.
    const bool idle = mTweens.empty() && mVelocityX == 0 && mVelocityY == 0 && mVelocityZ == 0 && mAccelX == 0 &&
                      mAccelY == 0 && mAccelZ == 0 && ((mRotationSpeed == 0 && mRotationAccel == 0) || mSpinning) &&
                      mCircleSpeed == 0 && mFadeSpeed == 0 && mAlphaSpeed == 0 && mScaleSpeedX == 0 &&
                      mScaleSpeedY == 0 && mZoomRate == 0 && mShearSpeedX == 0 && mShearSpeedY == 0 &&
                      mShearAccelX == 0 && mShearAccelY == 0 && mBlinkCycles == 0 && mFrames.mCycles == 0 &&
                      mMaskFrames.mCycles == 0;
    return !idle;
}

// --- records ---

void DynamicWidget::SetOscillation(std::unique_ptr<OscillationRecord> record)
{
    // The name is copied before the record is moved away; a record with the same name is replaced.
    const std::string name = record->mName;
    mOscillations[name] = std::move(record);
}

OscillationRecord* DynamicWidget::FindOscillation(const std::string& name)
{
    const auto found = mOscillations.find(name);
    return found == mOscillations.end() ? nullptr : found->second.get();
}

// --- updates ---

void DynamicWidget::UpdateStep()
{
    // Blinking, drag and shear damping take no fraction and no time scale.
    if (mBlinkPeriod > 0) {
        ++mBlinkCounter;
        // The counter wraps at a multiple of the half period at least one period long: period 20,
        // start 25 wraps at 30. The last counted wrap ends blinking, leaving the widget shown.
        if (mBlinkCounter % (mBlinkPeriod / 2) == 0 && mBlinkCounter >= mBlinkPeriod) {
            mBlinkCounter = 0;
            if (mBlinkCycles != 0 && --mBlinkCycles == 0)
                mBlinkPeriod = 0;
        }
        ApplyBlinkVisibility();
    }
    // Only the x-y speed is dragged, keeping its direction. Below 0.05 it stops: drag 0.5 from
    // 0.15 gives 0.075, then 0.
    if (mDrag != 1) {
        const float length = std::hypot(mVelocityX, mVelocityY);
        float speed = length * mDrag;
        if (std::fabs(speed) < 0.05f)
            speed = 0;
        if (length != 0) {
            mVelocityX = mVelocityX / length * speed;
            mVelocityY = mVelocityY / length * speed;
        }
    }
    DampShear(mShearSpeedX, mShearAccelX, mShearDamping);
    DampShear(mShearSpeedY, mShearAccelY, mShearDamping);
}

void DynamicWidget::UpdateFractionStep(float fraction)
{
    if (mTimeScaleRate != 0) {
        mTimeScale += fraction * mTimeScaleRate;
        if (ReachedOrPassed(mTimeScale, mTimeScaleTarget, mTimeScaleRate)) {
            mTimeScale = mTimeScaleTarget;
            mTimeScaleRate = 0;
        }
    }
    // From here on time is scaled: fraction 1 at scale 0.5 advances everything, mClock included,
    // by 0.5.
    const float f = fraction * mTimeScale;
    mClock += f;

    // Oscillations come off first, so tweens write and propels push the
    // base values, and go back on last.
    for (auto& [name, oscillation] : mOscillations)
        oscillation->Undo();
    if (!mTweens.empty()) {
        std::erase_if(mTweens, [f](const std::unique_ptr<TweenRecord>& tween) { return tween->Apply(f); });
        MarkDirty();
    }
    if (!mPropels.empty()) {
        for (auto& propel : mPropels)
            propel->Apply(f);
        MarkDirty();
    }
    if (!mOscillations.empty()) {
        for (auto& [name, oscillation] : mOscillations)
            oscillation->Apply(f);
        MarkDirty();
    }

    // These endless effects advance whether or not the widget counts as animating.
    if (!mOpacityWaves.empty()) {
        for (OpacityWave& wave : mOpacityWaves)
            wave.mPhase += wave.mRate * f;
        UpdateOpacity();
        MarkDirty();
    }
    if (mOpacityNoise != 0) {
        mOpacityNoisePhase += f * mOpacityNoiseRate;
        UpdateOpacity();
        MarkDirty();
    }
    if (!mBobWaves.empty()) {
        for (BobWave& wave : mBobWaves)
            wave.mTime += f;
        MarkDirty();
    }
    if (mSwayX != 0 || mSwayY != 0) {
        mSwayTime += f;
        MarkDirty();
    }
    if (mDriftX != 0 || mDriftY != 0) {
        mDriftPhase += f * mDriftRate;
        MarkDirty();
    }
    if (mPulseAmplitude != 0) {
        mPulsePhase += f * mPulseRate;
        const float scale = mPulseBase + std::sin(mPulsePhase) * mPulseAmplitude;
        SetScale(scale, scale);
        MarkDirty();
    }
    if (mFrames.Advance(f))
        MarkDirty();
    if (mMaskFrames.Advance(f))
        MarkDirty();
    AdvanceZoom(f);

    // Taken after frames and zoom advanced, so an effect ending this step already counts as done.
    const bool animating = IsAnimating();
    if (!animating)
        RunWhenDoneActions();
    // Turning goes on while idle, so spinning does.
    AdvanceRotation(f);
    if (!animating) {
        if (mShader)
            MarkDirty();
        return;
    }

    // Velocity updates before the move: from rest with accel 1 the widget moves 1, then 2 per
    // step.
    mVelocityX += mAccelX * f;
    mVelocityY += mAccelY * f;
    mVelocityZ += mAccelZ * f;

    const float oldX = mX;
    if (mVelocityX != 0 || mVelocityY != 0 || mVelocityZ != 0)
        AdvanceMotion(f);
    // An arrival inside AdvanceMotion clears mArcActive, so the final step keeps the target place.
    if (mArcActive && mX != oldX) {
        const float t = mClock;
        MoveWidget(mX, mArcA * t * t + mArcB * t + mArcC);
        if (mArcTurns) {
            // The angle follows the tangent, dy/dt = 2at + b against the reversed x velocity,
            // shifted by the offset and 90 degrees.
            mAngle = Degrees(std::atan2(2 * mArcA * t + mArcB, -mVelocityX)) + mArcAngleOffset - 90;
            mTransformDirty = true;
        }
    }
    if (mCircleSpeed != 0) {
        mCircleAngle += mCircleSpeed * f;
        if (ReachedOrPassed(mCircleAngle, mCircleEnd, mCircleSpeed)) {
            mCircleAngle = mCircleEnd;
            mCircleSpeed = 0;
        }
        const float radians = -mCircleAngle * kPi / 180;
        PlaceAt(mCircleCenterX + mCircleRadius * std::cos(radians), mCircleCenterY + mCircleRadius * std::sin(radians),
                mZ);
    }
    if (mFadeSpeed != 0) {
        mBaseOpacity += mFadeSpeed * f;
        if (StrictlyPassed(mBaseOpacity, mFadeTarget, mFadeSpeed)) {
            mBaseOpacity = mFadeTarget;
            mFadeSpeed = 0;
        }
        UpdateOpacity();
    }
    if (mAlphaSpeed != 0) {
        mAlpha += mAlphaSpeed * f;
        if (StrictlyPassed(mAlpha, mAlphaTarget, mAlphaSpeed)) {
            mAlpha = mAlphaTarget;
            mAlphaSpeed = 0;
        }
    }
    if (mScaleSpeedX != 0 || mScaleSpeedY != 0)
        mTransformDirty = true;
    AdvanceScale(f, mScaleX, mScaleSpeedX, mScaleTargetX, mScaleQueueX);
    AdvanceScale(f, mScaleY, mScaleSpeedY, mScaleTargetY, mScaleQueueY);
    AdvanceShear(f);
    MarkDirty();
}

void DynamicWidget::AdvanceMotion(float f)
{
    const float oldX = mX;
    const float oldY = mY;
    const float oldZ = mZ;
    // z is changed directly and needs the transform rebuilt.
    MoveWidget(mX + mVelocityX * f, mY + mVelocityY * f);
    if (mVelocityZ != 0) {
        mZ += mVelocityZ * f;
        mTransformDirty = true;
    }
    const bool arrived = HasArrived(oldX, mX, mTargetX, mVelocityX, mAccelX) &&
                         HasArrived(oldY, mY, mTargetY, mVelocityY, mAccelY) &&
                         HasArrived(oldZ, mZ, mTargetZ, mVelocityZ, mAccelZ);
    if (!arrived)
        return;
    // An accelerated move may arrive without crossing (it stopped short
    // and turned); only a crossed coordinate snaps onto the target then.
    const bool steady = mAccelX == 0 && mAccelY == 0 && mAccelZ == 0;
    const float x = steady || Crossed(oldX, mX, mTargetX) ? mTargetX : mX;
    const float y = steady || Crossed(oldY, mY, mTargetY) ? mTargetY : mY;
    const float z = steady || Crossed(oldZ, mZ, mTargetZ) ? mTargetZ : mZ;
    PlaceAt(x, y, z);
    // StopMotion clears the finished move before the next queued one sets its own velocity.
    StopMotion();
    StartQueuedMove();
}

void DynamicWidget::AdvanceRotation(float f)
{
    if (mRotationAccel != 0) {
        mRotationSpeed += f * mRotationAccel;
        if (ReachedOrPassed(mRotationSpeed, mRotationMaxSpeed, mRotationAccel)) {
            mRotationSpeed = mRotationMaxSpeed;
            mRotationAccel = 0;
        }
    }
    if (mRotationSpeed == 0)
        return;
    float turn = mRotationSpeed * f;
    // When what is left fits in one turn, the widget turns exactly that and stops: 5 left at 2 per
    // step gives 2, 2, then 1.
    const bool lastTurn = (turn > 0 && mRotationLeft <= turn) || (turn < 0 && mRotationLeft >= turn);
    if (!mSpinning && lastTurn) {
        turn = mRotationLeft;
        mRotationSpeed = 0;
        mRotationAccel = 0;
    }
    mAngle += turn;
    mRotationLeft -= turn;
    mTransformDirty = true;
    MarkDirty();
}

void DynamicWidget::AdvanceZoom(float f)
{
    if (mZoomRate == 0)
        return;
    mZoomTime += f;
    const float oldScale = mScaleX;
    const float divisor = 1 + mZoomRate * mZoomTime;
    // A growing zoom whose divisor reached 0 has gone past any target.
    float scale = divisor > 0 ? mPulseBase / divisor : mZoomTarget;
    if ((mZoomRate < 0 && scale >= mZoomTarget) || (mZoomRate > 0 && scale <= mZoomTarget))
        scale = mZoomTarget;
    SetScale(scale, scale);
    MarkDirty();
    // The pivot stays put on screen while the picture grows about it.
    if ((mPivotX != 0 || mPivotY != 0) && mZoomTarget != mPulseBase) {
        // share is the part of the whole zoom done this step, so over the zoom the widget moves by
        // the full pivot offset: pivot 50, base 1, target 2, scale 1 to 1.1 moves it 5.
        const float share = (scale - oldScale) / (mZoomTarget - mPulseBase);
        MoveWidget(mX + mPivotX * share, mY + mPivotY * share);
    }
    if (scale == mZoomTarget)
        mZoomRate = 0;
}

void DynamicWidget::AdvanceShear(float f)
{
    if (mShearSpeedX != 0 || mShearSpeedY != 0 || mShearAccelX != 0 || mShearAccelY != 0)
        mTransformDirty = true;
    AdvanceShearAxis(f, mShearX, mShearTargetX, mShearSpeedX, mShearAccelX, mShearMaxSpeedX);
    AdvanceShearAxis(f, mShearY, mShearTargetY, mShearSpeedY, mShearAccelY, mShearMaxSpeedY);
}
