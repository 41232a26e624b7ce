#pragma once

// The cursors the program can ask for; each may also have an image.
enum CursorNumber {
    CURSOR_POINTER = 0,
    CURSOR_HAND = 1,
    CURSOR_DRAGGING = 2,
    CURSOR_TEXT = 3,
    CURSOR_NOT_ALLOWED = 4,
    CURSOR_SIZE_ALL = 5,
    CURSOR_SIZE_NESW = 6,
    CURSOR_SIZE_NS = 7,
    CURSOR_SIZE_NWSE = 8,
    CURSOR_SIZE_WE = 9,
    CURSOR_DEFAULT = 10,
    CURSOR_NONE = 11,
    CURSOR_IMAGE = 12,
    CURSOR_COUNT = 13,
};
