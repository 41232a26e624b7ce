/*
 * Draws a small progress dialog in software and shows it on an SDL window surface. Each redraw
 * builds the whole client area in a Canvas of ARGB pixels (face, button, label, then the text
 * line) and converts it into the surface's format. PollCancel drains SDL's event queue. A press
 * and release on the button cancel, as do a close request or SDL_QUIT. It redraws only when the
 * window was exposed or the button's look changed. Once mCancelled is set it stays set.
 */
#include "platform/ProgressWindow.h"

#include "platform/FontRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {
namespace {

// The look of a plain desktop dialog: button face, black text, and a push
// button with the default button's outline.
constexpr std::uint32_t kWindowFace = 0xFFF0F0F0;
constexpr std::uint32_t kTextColor = 0xFF000000;
constexpr std::uint32_t kButtonFace = 0xFFE1E1E1;
constexpr std::uint32_t kButtonHeldFace = 0xFFCCE4F7;
constexpr std::uint32_t kButtonOutline = 0xFF0078D7;
constexpr std::uint32_t kButtonHeldOutline = 0xFF005499;
// A text box keeps its text this far from its left edge.
constexpr int kTextIndent = 2;

// Right and bottom edges are exclusive: a rect at x 10 with width 5 holds x 10 to 14.
bool Contains(const ScreenRect& rect, int x, int y)
{
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

// Blends each colour channel linearly by coverage out of 255, and the result is always opaque. An
// under value of 0xF0 and an over value of 0x00 at coverage 128 give 240 - 120 = 120 per channel;
// coverage 255 gives the over colour exactly.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, int coverage)
{
    std::uint32_t mixed = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((under >> shift) & 0xFF);
        const int b = int((over >> shift) & 0xFF);
        mixed |= std::uint32_t(a + (b - a) * coverage / 255) << shift;
    }
    return mixed;
}

// Moves the pen just as DrawText does (kerning between each pair, then each advance), so the
// measured width matches what is drawn.
int TextWidth(const FontRasterizer& font, std::string_view text)
{
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto character = static_cast<unsigned char>(text[i]);
        if (i > 0)
            width += font.GetKerning(static_cast<unsigned char>(text[i - 1]), character);
        width += font.GetAdvance(character);
    }
    return width;
}

// The client area, drawn in memory before it is put on the window.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t color)
        : mWidth(width), mHeight(height), mPixels(std::size_t(width) * std::size_t(height), color)
    {
    }

    // Full coverage replaces each pixel; Blend skips pixels outside the canvas, so a rect may hang
    // over the edges.
    void Fill(const ScreenRect& rect, std::uint32_t color)
    {
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                Blend(x, y, color, 255);
    }

    // Draws four one-pixel edges; the corners are painted twice, which changes nothing at full
    // coverage.
    void Outline(const ScreenRect& rect, std::uint32_t color)
    {
        Fill({rect.x, rect.y, rect.width, 1}, color);
        Fill({rect.x, rect.y + rect.height - 1, rect.width, 1}, color);
        Fill({rect.x, rect.y, 1, rect.height}, color);
        Fill({rect.x + rect.width - 1, rect.y, 1, rect.height}, color);
    }

    // The text with its first pen position at x, cut to the clip rectangle,
    // its line centred in the rectangle's height.
    void DrawText(const FontRasterizer& font, std::string_view text, int x, const ScreenRect& clip)
    {
        const FontMetrics metrics = font.GetMetrics();
        // Centres the line box vertically. With clip y 10, height 24, font height 14 and ascent
        // 11, the baseline sits at 10 + 5 + 11 = 26.
        const int baseline = clip.y + (clip.height - metrics.height) / 2 + metrics.ascent;
        GlyphBitmap glyph;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto character = static_cast<unsigned char>(text[i]);
            if (i > 0)
                x += font.GetKerning(static_cast<unsigned char>(text[i - 1]), character);
            if (font.RenderGlyph(character, glyph))
                DrawGlyph(glyph, x + glyph.left, baseline - glyph.top, clip);
            x += font.GetAdvance(character);
        }
    }

    const std::vector<std::uint32_t>& Pixels() const { return mPixels; }

private:
    // Glyph coverage is row-major with one byte per pixel; only pixels inside both the clip and
    // the canvas are touched.
    void DrawGlyph(const GlyphBitmap& glyph, int left, int top, const ScreenRect& clip)
    {
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (Contains(clip, left + column, top + row))
                    Blend(left + column, top + row, kTextColor,
                          glyph.coverage[std::size_t(row) * std::size_t(glyph.width) + std::size_t(column)]);
    }

    void Blend(int x, int y, std::uint32_t color, int coverage)
    {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return;
        std::uint32_t& pixel = mPixels[std::size_t(y) * std::size_t(mWidth) + std::size_t(x)];
        pixel = Mix(pixel, color, coverage);
    }

    int mWidth;
    int mHeight;
    std::vector<std::uint32_t> mPixels;
};

std::unique_ptr<FontRasterizer> OpenFont(const WindowFont& font)
{
    // Opening may fail; a null font leaves that text undrawn in Redraw, and the window still
    // opens.
    return FontRasterizer::Open(font.face, font.pixelSize, font.bold, false);
}

} // namespace

std::unique_ptr<DesktopProgressWindow> DesktopProgressWindow::Open(const ProgressWindowOptions& options)
{
    if (!StartVideo(VideoMode::Automatic))
        return nullptr;
    WindowOptions windowOptions;
    windowOptions.caption = options.caption;
    windowOptions.x = options.x;
    windowOptions.y = options.y;
    windowOptions.clientWidth = options.clientWidth;
    windowOptions.clientHeight = options.clientHeight;
    // Redraw writes through the window's SDL surface, not through OpenGL.
    windowOptions.openGL = false;
    std::unique_ptr<Window> window = Window::Create(windowOptions);
    if (!window)
        return nullptr;
    std::unique_ptr<DesktopProgressWindow> progress(new DesktopProgressWindow(options, std::move(window)));
    // The first draw happens here, so the window shows its content before any PollCancel.
    progress->Redraw();
    return progress;
}

DesktopProgressWindow::DesktopProgressWindow(const ProgressWindowOptions& options, std::unique_ptr<Window> window)
    : mOptions(options), mWindow(std::move(window)), mTextFont(OpenFont(options.textFont)),
      mButtonFont(OpenFont(options.buttonFont))
{
}

DesktopProgressWindow::~DesktopProgressWindow() = default;

void DesktopProgressWindow::SetText(std::string_view text)
{
    // An unchanged text skips the full redraw, so a caller may set the text on every tick.
    if (text == mOptions.text)
        return;
    mOptions.text = text;
    Redraw();
}

bool DesktopProgressWindow::PollCancel()
{
    const std::uint32_t id = mWindow->Id();
    bool redraw = false;
    SDL_Event event;
    // Drains every pending event on each call. Events of other windows are ignored, but SDL_QUIT,
    // which belongs to no window, also cancels.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            mCancelled = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_CLOSE)
                mCancelled = true;
            // Only an expose of this window asks for a repaint. The redraw waits until the queue
            // is empty, so a burst of events draws only once.
            redraw = redraw || (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_EXPOSED);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID == id)
                redraw = HandleMouse(event.motion.x, event.motion.y, false, false) || redraw;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID == id && event.button.button == SDL_BUTTON_LEFT)
                redraw = HandleMouse(event.button.x, event.button.y, event.type == SDL_MOUSEBUTTONDOWN,
                                     event.type == SDL_MOUSEBUTTONUP) ||
                         redraw;
            break;
        default:
            break;
        }
    }
    if (redraw)
        Redraw();
    return mCancelled;
}

bool DesktopProgressWindow::HandleMouse(int x, int y, bool down, bool up)
{
    // Compares the held look before and after the event. Pressing on the button and then dragging
    // off it changes the look twice, so it asks for two redraws. Releasing off the button clears
    // mButtonHeld without cancelling.
    const bool lookedHeld = mButtonHeld && mPointerOnButton;
    mPointerOnButton = Contains(mOptions.buttonRect, x, y);
    // A press off the button clears mButtonHeld, so dragging onto the button and releasing there
    // is not a click.
    if (down)
        mButtonHeld = mPointerOnButton;
    if (up) {
        // A click is a press and a release both on the button.
        mCancelled = mCancelled || (mButtonHeld && mPointerOnButton);
        mButtonHeld = false;
    }
    return lookedHeld != (mButtonHeld && mPointerOnButton);
}

void DesktopProgressWindow::Redraw()
{
    Canvas canvas(mOptions.clientWidth, mOptions.clientHeight, kWindowFace);
    // The held look needs both a press that began on the button and the pointer still over it,
    // which matches HandleMouse.
    const bool held = mButtonHeld && mPointerOnButton;
    const ScreenRect& button = mOptions.buttonRect;
    canvas.Fill(button, held ? kButtonHeldFace : kButtonFace);
    canvas.Outline(button, held ? kButtonHeldOutline : kButtonOutline);
    if (mButtonFont) {
        const int labelWidth = TextWidth(*mButtonFont, mOptions.buttonLabel);
        // Centres the label: a button at x 80 with width 75 and a 45-pixel label start the pen at
        // 80 + 15 = 95.
        canvas.DrawText(*mButtonFont, mOptions.buttonLabel, button.x + (button.width - labelWidth) / 2, button);
    }
    if (mTextFont)
        canvas.DrawText(*mTextFont, mOptions.text, mOptions.textRect.x + kTextIndent, mOptions.textRect);

    SDL_Surface* surface = SDL_GetWindowSurface(mWindow->Handle());
    // Without a surface or a lock the frame is dropped; the next expose or change draws it again.
    if (surface == nullptr || SDL_LockSurface(surface) != 0)
        return;
    // Copies only where the surface and the canvas overlap, while the source pitch stays a full
    // canvas row of clientWidth × 4 bytes.
    const int width = std::min(surface->w, mOptions.clientWidth);
    const int height = std::min(surface->h, mOptions.clientHeight);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, canvas.Pixels().data(), mOptions.clientWidth * 4,
                      surface->format->format, surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(mWindow->Handle());
}

std::vector<std::uint32_t> DesktopProgressWindow::ReadPixels() const
{
    // Starts all zero, so pixels beyond the surface read as 0, and so do all of them when the lock
    // fails.
    std::vector<std::uint32_t> pixels(std::size_t(mOptions.clientWidth) * std::size_t(mOptions.clientHeight), 0);
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow->Handle());
    if (surface == nullptr || SDL_LockSurface(surface) != 0)
        return pixels;
    const int width = std::min(surface->w, mOptions.clientWidth);
    const int height = std::min(surface->h, mOptions.clientHeight);
    SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ARGB8888, pixels.data(), mOptions.clientWidth * 4);
    SDL_UnlockSurface(surface);
    return pixels;
}

} // namespace platform
