#pragma once

// One playing copy of a loaded sound. Made and owned by the sound manager;
// callers never delete it.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops and marks the instance for the manager to reclaim.
    virtual void Release() = 0;
    // The per-sound factor and pan that the manager gives every new instance.
    virtual void SetBaseVolume(double volume) = 0;
    virtual void SetBasePan(int pan) = 0;
    // Semitone steps from the sound's own rate; 12 steps double it.
    virtual void AdjustPitch(double steps) = 0;
    virtual void SetVolume(double volume) = 0;
    // Hundredths of a decibel: negative quietens the right side, positive the left.
    virtual void SetPan(int pan) = 0;
    // Starts from the beginning; an auto-release instance is reclaimed once
    // it has played to the end.
    virtual bool Play(bool looping, bool autoRelease) = 0;
    // Stops and rewinds.
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // True once released; a finished auto-release instance is released here.
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
};
