/*
 * Defines the shared glyph command pool, the draw-order buckets and their lock, and appends
 * commands to a bucket's queue.
 */
#include "text/FontRenderCommand.h"

std::array<FontRenderCommand, kFontRenderCommandCount> gFontRenderCommands;
std::array<FontRenderBucket, kFontRenderBucketCount> gFontRenderBuckets;
std::mutex gFontRenderLock;

void FontRenderBucket::Append(FontRenderCommand* command)
{
    // Pool commands are reused, so a stale link must not carry old successors into this queue.
    command->mNext = nullptr;
    if (mTail)
        mTail->mNext = command;
    else
        mHead = command;
    mTail = command;
}
