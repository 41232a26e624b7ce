#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationDefinition.h"
#include "resources/Parser.h"

class AnimationTable;

// Reader of "animations.xml" and the files it includes, each read after every
// file queued before it. Counting, it only counts the "animation" elements
// (the loading steps to come); loading, it stores each script in the table
// and takes one loading step per script. Both passes follow the same
// includes, so the count matches the steps. An include of a file that is
// already being read further up its own chain of includes is skipped, so a
// cycle cannot make reading endless.
class AnimationStats : public Parser {
public:
    // Told of every script read in loading mode, just before it is stored,
    // and whether its element gave it a name.
    using ScriptObserver = std::function<void(const AnimationDefinition& script, bool named)>;

    AnimationStats(AnimationTable& table, bool countOnly, std::function<void()> stepLoadingProgress = {},
                   ScriptObserver observer = {});

    // The "animation" elements seen.
    int GetCount() const { return mAnimationCount; }

protected:
    void OnElement(const std::string& tag) override;
    void OnElementEnd(const std::string& tag) override;

private:
    struct QueuedFile {
        std::string mName;
        int mIncludedBy;  // index in the file list; -1 for the first file
    };
    // A command list being filled; a script's body is stored when it closes.
    struct Block {
        std::vector<AnimationCommand>* mCommands;
        bool mIsScriptBody;
    };

    void ReadFile(int index);
    void QueueInclude(const std::string& fileName);
    bool IsOnIncludeChain(const std::string& fileName) const;
    void BeginScript();
    void AddCommand(const std::string& tag);
    void CloseBlock();
    void Report(const std::string& message) const;

    AnimationTable& mTable;
    bool mCountOnly;
    std::function<void()> mStepLoadingProgress;
    int mAnimationCount = 0;
    std::vector<QueuedFile> mFileList;
    int mCurrentFile = -1;
    std::vector<Block> mBlockStack;
    struct OpenScript {
        std::unique_ptr<AnimationDefinition> mScript;
        bool mNamed;
    };

    ScriptObserver mObserver;
    // The scripts being read, innermost last; a nested script is stored
    // before the one around it goes on.
    std::vector<OpenScript> mOpenScripts;
};
