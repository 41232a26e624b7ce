/*
 * Wraps the video library's cursors behind Cursor. Three factories each build a Handle: one from a
 * system shape, one from a 32x32 character picture packed by PackCursorPicture, and one from ARGB
 * pixels. Apply sets the cursor, then shows or hides the pointer. Handle records whether it owns
 * its library cursor, so the destructor frees only cursors that were created here. The library's
 * default cursor is not freed, and neither is the None cursor's null.
 */
#include "platform/Cursor.h"

#include <SDL.h>

namespace platform {
namespace {

constexpr int kCursorSize = 32;

SDL_SystemCursor SdlShape(SystemCursor shape)
{
    switch (shape) {
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::Arrow:
    case SystemCursor::None: break;
    }
    // Arrow and unknown values fall back to the arrow; System answers None before calling this.
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

struct Cursor::Handle {
    Handle(SDL_Cursor* sdlCursor, bool ownsCursor, bool hides)
        : cursor(sdlCursor)
        , owned(ownsCursor)
        , hidesPointer(hides)
    {
    }

    // Paired with owned: only a cursor created here is freed, never the library's default.
    SDL_Cursor* cursor; // null: the system's current shape
    bool owned;
    bool hidesPointer;

    ~Handle()
    {
        if (owned)
            SDL_FreeCursor(cursor);
    }
};

bool PackCursorPicture(const CursorPicture& picture, MonochromeCursorBits& bits)
{
    // Cleared first, so a refused picture leaves only the rows packed before the fault.
    bits = {};
    for (int row = 0; row < kCursorSize; ++row) {
        const std::string_view line = picture[row];
        if (line.size() != kCursorSize)
            return false;
        for (int column = 0; column < kCursorSize; ++column) {
            // Four bytes per row. Row 2, column 13 gives byte 9 and bit 0x80>>5 = 0x04.
            const size_t byte = row * (kCursorSize / 8) + column / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (column % 8));
            switch (line[column]) {
            // 'X' sets colour and mask (black), '.' sets only the mask (white), and ' ' sets
            // neither (transparent).
            case 'X':
                bits.colour[byte] |= bit;
                bits.mask[byte] |= bit;
                break;
            case '.':
                bits.mask[byte] |= bit;
                break;
            case ' ':
                break;
            default:
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<Cursor> Cursor::System(SystemCursor shape)
{
    if (shape == SystemCursor::None)
        return std::unique_ptr<Cursor>(new Cursor(std::make_unique<Handle>(nullptr, false, true)));
    if (SDL_Cursor* cursor = SDL_CreateSystemCursor(SdlShape(shape)))
        return std::unique_ptr<Cursor>(new Cursor(std::make_unique<Handle>(cursor, true, false)));
    // The library's default cursor, not owned, so it is never freed here.
    return std::unique_ptr<Cursor>(new Cursor(std::make_unique<Handle>(SDL_GetDefaultCursor(), false, false)));
}

std::unique_ptr<Cursor> Cursor::Monochrome(const CursorPicture& picture, int hotX, int hotY)
{
    MonochromeCursorBits bits;
    if (!PackCursorPicture(picture, bits) || hotX < 0 || hotY < 0 || hotX >= kCursorSize || hotY >= kCursorSize)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateCursor(bits.colour.data(), bits.mask.data(), kCursorSize, kCursorSize, hotX, hotY);
    if (!cursor)
        return nullptr;
    return std::unique_ptr<Cursor>(new Cursor(std::make_unique<Handle>(cursor, true, false)));
}

std::unique_ptr<Cursor> Cursor::FromPixels(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    if (!pixels || width <= 0 || height <= 0 || hotX < 0 || hotY < 0 || hotX >= width || hotY >= height)
        return nullptr;
    // SDL only reads the pixels while it builds the cursor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return nullptr;
    return std::unique_ptr<Cursor>(new Cursor(std::make_unique<Handle>(cursor, true, false)));
}

Cursor::Cursor(std::unique_ptr<Handle> handle)
    : mHandle(std::move(handle))
{
}

Cursor::~Cursor() = default;

void Cursor::Apply() const
{
    if (mHandle->hidesPointer) {
        ShowPointer(false);
        return;
    }
    // A null cursor keeps whatever shape is current and only shows the pointer.
    if (mHandle->cursor)
        SDL_SetCursor(mHandle->cursor);
    ShowPointer(true);
}

void ShowPointer(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
