#pragma once

#include <string>

// Hears a text field by its id: may veto keys, characters and whole edits,
// and is told when Enter is pressed.
class EditListener {
public:
    virtual ~EditListener() = default;

    virtual void TextEntered(int /*id*/, const std::string& /*text*/) {}
    // False skips the key's editing (the key still moves the focus).
    virtual bool AcceptKey(int /*id*/, int /*key*/) { return true; }
    // False keeps the character out, typed or pasted.
    virtual bool AcceptChar(int /*id*/, char /*c*/) { return true; }
    // False undoes the whole edit just made.
    virtual bool AcceptText(int /*id*/, const std::string& /*text*/) { return true; }
};
