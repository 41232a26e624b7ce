#pragma once

#include <memory>
#include <string>

class ButtonWidget;

// What scripts ask of the application beyond its named properties: the
// buttons of the "menu" type, which the game builds in its own style, and
// the name of the current player. The application implements it and
// installs itself; without one no "menu" button is made and the player has
// no name.
class ScriptApplication {
public:
    // A button centred on x with its top edge at y, showing the label (a
    // text key); null when the application makes no such button.
    virtual std::unique_ptr<ButtonWidget> CreateButton(int x, int y, const std::string& label) = 0;
    // Empty until a profile is chosen.
    virtual std::string GetPlayerName() const = 0;

protected:
    ~ScriptApplication() = default;
};

// Installs the application (or none); returns the one installed before.
ScriptApplication* SetScriptApplication(ScriptApplication* application);
// The installed application's button; null without one.
std::unique_ptr<ButtonWidget> CreateApplicationButton(int x, int y, const std::string& label);
// The installed application's player name; empty without one.
std::string GetPlayerName();
