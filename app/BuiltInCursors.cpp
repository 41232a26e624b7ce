/*
 * Builds the program's two monochrome cursors from text pictures, one string per row, handing each
 * picture and a hot-spot point to platform::Cursor::Monochrome. The pictures are constants shared
 * by every call, while each call makes a new cursor that its caller owns.
 */
#include "app/BuiltInCursors.h"

namespace {

// 'X' black, '.' white, ' ' transparent.
const platform::CursorPicture kPointingHand = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "          XXX                   ",
    "         X...X                  ",
    "         X...X                  ",
    "         X...X                  ",
    "         X...X                  ",
    "         X...XXXXXXXXX          ",
    "    XXXX X...........X          ",
    "   X....XX...........X          ",
    "   X.....X...........X          ",
    "    X....X...........X          ",
    "     X...............X          ",
    "      X..............X          ",
    "      X.............X           ",
    "       X............X           ",
    "       X...........X            ",
    "        X..........X            ",
    "        XXXXXXXXXXXX            ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Four raised fingers over a palm, with the thumb out to the left; the rows below the palm stay
// blank.
const platform::CursorPicture kOpenHand = {
    "                                ",
    "                                ",
    "         XXX XXX XXX XXX        ",
    "         X.X X.X X.X X.X        ",
    "         X.X X.X X.X X.X        ",
    "         X.X X.X X.X X.X        ",
    "         X.X X.X X.X X.X        ",
    "         X.X X.X X.X X.X        ",
    "         X.X X.X X.X X.X        ",
    "    XXX  X.XXX.XXX.XXX.X        ",
    "    X..X X.............X        ",
    "     X..XX.............X        ",
    "      X................X        ",
    "       X...............X        ",
    "        X.............X         ",
    "        X.............X         ",
    "         X...........X          ",
    "         XXXXXXXXXXXXX          ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

} // namespace

std::unique_ptr<platform::Cursor> CreateHandCursor()
{
    // Counted from zero, column 11 of row 4 is the middle of the three X's that close the top of
    // the finger, so a click lands on the fingertip.
    return platform::Cursor::Monochrome(kPointingHand, 11, 4);
}

std::unique_ptr<platform::Cursor> CreateDraggingCursor()
{
    // Column 15 of row 10 falls on a white cell inside the palm, just below where the fingers
    // join, so a drag takes hold from the middle of the hand rather than an edge.
    return platform::Cursor::Monochrome(kOpenHand, 15, 10);
}
