#pragma once

#include <memory>

class Animator;
class DynamicWidget;
class Image;
class Widget;

// Pictures that scripts make and paint into.

// The longest side of a picture a script makes: well past the screen, and a
// bound on the memory one command can take.
constexpr int kMaxScriptImageSide = 4096;

// Whether the command may make a picture of the size; a side past
// kMaxScriptImageSide is reported once as a script problem, and the command
// is then skipped.
bool IsScriptImageSizeAllowed(const Animator& animator, int width, int height);

// A new transparent image of the size, made by the renderer of the
// application the widget is in; null while the widget is in none, or for a
// size without pixels.
std::unique_ptr<Image> NewScriptImage(const Widget& where, int width, int height);

// The object's image, made its own first when it only shows a shared one
// (which stays as it was), so it can be painted into; null when the object
// has no image.
Image* OwnImageOf(DynamicWidget& object);
