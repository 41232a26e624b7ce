#pragma once

// Permission bits handed down every walk of the widget tree.
enum WidgetFlags {
    WIDGETFLAGS_UPDATE = 0x01,
    WIDGETFLAGS_DRAW = 0x02,
    WIDGETFLAGS_MOUSE = 0x04,
    WIDGETFLAGS_FOCUS = 0x08,
    WIDGETFLAGS_BATCH = 0x10,
    WIDGETFLAGS_LAYER = 0x20,
    WIDGETFLAGS_DEFAULT = WIDGETFLAGS_UPDATE | WIDGETFLAGS_DRAW | WIDGETFLAGS_MOUSE | WIDGETFLAGS_FOCUS,
};

// A widget's change to the flags it receives; its whole subtree inherits the result.
struct FlagsMod {
    int mAddFlags = 0;
    int mRemoveFlags = 0;

    int Apply(int flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }
    // Puts the flags into the remove set, or takes them out.
    void SetRemoved(int flags, bool removed) { mRemoveFlags = removed ? (mRemoveFlags | flags) : (mRemoveFlags & ~flags); }
};

// The flags in force during one walk: one set for widgets at or above the
// base modal widget, one for those below it.
struct FlagsModRecord {
    int mFlags = WIDGETFLAGS_DEFAULT;
    int mBelowModalFlags = WIDGETFLAGS_DEFAULT;
    bool mIsAboveModal = true;

    int InForce() const { return mIsAboveModal ? mFlags : mBelowModalFlags; }
};

// Applies a widget's modifier to both sets for the length of a scope, so the
// record is restored however the scope is left. The modal side is not restored.
class ScopedFlagsMod {
public:
    ScopedFlagsMod(FlagsModRecord& record, const FlagsMod& mod)
        : mRecord(record), mSavedFlags(record.mFlags), mSavedBelowModalFlags(record.mBelowModalFlags)
    {
        record.mFlags = mod.Apply(record.mFlags);
        record.mBelowModalFlags = mod.Apply(record.mBelowModalFlags);
    }
    ~ScopedFlagsMod()
    {
        mRecord.mFlags = mSavedFlags;
        mRecord.mBelowModalFlags = mSavedBelowModalFlags;
    }
    ScopedFlagsMod(const ScopedFlagsMod&) = delete;
    ScopedFlagsMod& operator=(const ScopedFlagsMod&) = delete;

private:
    FlagsModRecord& mRecord;
    int mSavedFlags;
    int mSavedBelowModalFlags;
};
