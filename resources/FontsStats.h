#pragma once

#include <functional>
#include <memory>
#include <string>

#include "resources/NameTable.h"
#include "resources/Parser.h"

class D3DInterface;
class Font;

// Every font of the program by name; the entry under "" is the default font,
// a copy of the first font of "fonts.xml".
NameTable<std::shared_ptr<Font>>& FontTable();

// Reader of "fonts.xml". Counting, it only counts the fonts and aliases (the
// loading steps to come); loading, it builds each font into FontTable and
// takes one loading step per element.
class Fonts : public Parser {
public:
    Fonts(bool counting, D3DInterface& renderer, std::function<void()> stepLoadingProgress);

    int GetCount() const { return mCount; }

protected:
    void OnElement(const std::string& tag) override;

private:
    std::shared_ptr<Font> MakeFont();
    void AddFont();
    void AddAlias();

    bool mCounting;
    int mCount = 0;
    D3DInterface& mRenderer;
    std::function<void()> mStepLoadingProgress;
};

std::unique_ptr<Fonts> LoadFonts(bool counting, D3DInterface& renderer, std::function<void()> stepLoadingProgress);
// Deletes every font; before the renderer goes.
void FreeAllFonts();
