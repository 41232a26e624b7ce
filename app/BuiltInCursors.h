#pragma once

#include "platform/Cursor.h"

#include <memory>

// The two cursors drawn in the program: a pointing hand with its hot spot at
// the fingertip, and an open hand for dragging. Null without a video system.
std::unique_ptr<platform::Cursor> CreateHandCursor();
std::unique_ptr<platform::Cursor> CreateDraggingCursor();
