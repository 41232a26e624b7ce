#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

enum class SystemCursor { Arrow, Hand, IBeam, No, SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, None };

// A cursor picture drawn in program data: 32 rows of 32 characters, 'X' a
// black pixel, '.' a white one, ' ' transparent.
using CursorPicture = std::array<std::string_view, 32>;

// One bit per pixel, rows of four bytes, leftmost pixel in the high bit:
// colour set for black, mask set for a visible pixel.
struct MonochromeCursorBits {
    std::array<uint8_t, 128> colour{};
    std::array<uint8_t, 128> mask{};
};

// False when a row is not 32 characters long or holds another character.
bool PackCursorPicture(const CursorPicture& picture, MonochromeCursorBits& bits);

// The pointer's shape. Cursors must be destroyed before the video subsystem
// shuts down.
class Cursor {
public:
    // A shape the system lacks falls back to its default pointer.
    static std::unique_ptr<Cursor> System(SystemCursor shape);
    // Null for a picture PackCursorPicture refuses, a hot spot outside it, or
    // a system without cursors of its own (the offscreen driver).
    static std::unique_ptr<Cursor> Monochrome(const CursorPicture& picture, int hotX, int hotY);
    // A cursor of 0xAARRGGBB pixels, top row first. Null for an empty
    // picture, a hot spot outside it, or a system without such cursors.
    static std::unique_ptr<Cursor> FromPixels(const uint32_t* pixels, int width, int height, int hotX, int hotY);

    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Gives the pointer this shape and shows it; the None cursor hides it.
    void Apply() const;

private:
    struct Handle;
    explicit Cursor(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> mHandle;
};

void ShowPointer(bool visible);

} // namespace platform
