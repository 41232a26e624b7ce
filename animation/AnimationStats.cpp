#include "animation/AnimationStats.h"

#include <utility>

#include "animation/AnimationTable.h"
#include "resources/FatalErrorReport.h"
#include "resources/PakClient.h"
#include "resources/PakName.h"

namespace {

const char kFirstFile[] = "animations.xml";

std::string PropertiesPath(const std::string& fileName)
{
    return "properties/" + fileName;
}

// The parser reads a missing file as an empty one without a word; a missing
// included file is worth telling, since every script it holds is lost.
bool CanOpen(const std::string& path)
{
    PakFile* file = PakFOpen(path, "rb");
    if (!file)
        return false;
    PakFClose(file);
    return true;
}

} // namespace

AnimationStats::AnimationStats(AnimationTable& table, bool countOnly, std::function<void()> stepLoadingProgress,
                               ScriptObserver observer)
    : mTable(table),
      mCountOnly(countOnly),
      mStepLoadingProgress(std::move(stepLoadingProgress)),
      mObserver(std::move(observer))
{
    mFileList.push_back({kFirstFile, -1});
    // Includes met while reading grow the list.
    for (int index = 0; index < static_cast<int>(mFileList.size()); ++index)
        ReadFile(index);
}

void AnimationStats::ReadFile(int index)
{
    const QueuedFile file = mFileList[index];
    if (file.mIncludedBy >= 0 && !CanOpen(PropertiesPath(file.mName))) {
        Report("Unable to open file " + PropertiesPath(file.mName) + " included in File '" +
               PropertiesPath(mFileList[file.mIncludedBy].mName) + "'");
        return;
    }
    mCurrentFile = index;
    LoadPropertiesFile(file.mName);
    // A damaged file stops mid-script: keep what it held, and let nothing of
    // it swallow the next file's commands.
    while (!mBlockStack.empty())
        CloseBlock();
}

void AnimationStats::OnElement(const std::string& tag)
{
    if (tag == "animations")
        return;
    if (tag == "include") {
        QueueInclude(GetAttribute("file"));
        return;
    }
    if (tag == "animation") {
        ++mAnimationCount;
        if (!mCountOnly)
            BeginScript();
        return;
    }
    if (!mCountOnly)
        AddCommand(tag);
}

void AnimationStats::OnElementEnd(const std::string& tag)
{
    if (mCountOnly || tag == "animations" || tag == "include")
        return;
    if (!mBlockStack.empty())
        CloseBlock();
}

void AnimationStats::QueueInclude(const std::string& fileName)
{
    if (fileName.empty()) {
        Report("Include without a file in File '" + PropertiesPath(mFileList[mCurrentFile].mName) + "'");
        return;
    }
    if (IsOnIncludeChain(fileName)) {
        Report("Include of '" + fileName + "' skipped: it would include itself, in File '" +
               PropertiesPath(mFileList[mCurrentFile].mName) + "'");
        return;
    }
    mFileList.push_back({fileName, mCurrentFile});
}

// Whether the file is the one being read or one of those that included it.
bool AnimationStats::IsOnIncludeChain(const std::string& fileName) const
{
    const std::string name = NormalizePakName(PropertiesPath(fileName));
    for (int index = mCurrentFile; index >= 0; index = mFileList[index].mIncludedBy) {
        if (NormalizePakName(PropertiesPath(mFileList[index].mName)) == name)
            return true;
    }
    return false;
}

void AnimationStats::BeginScript()
{
    auto script = std::make_unique<AnimationDefinition>();
    script->mName = GetAttribute("name");
    script->mFile = mFileList[mCurrentFile].mName;
    script->mLine = CurrentLine();
    mBlockStack.push_back({&script->mBody, true});
    mOpenScripts.push_back({std::move(script), HasAttribute("name")});
    if (mStepLoadingProgress)
        mStepLoadingProgress();
}

void AnimationStats::AddCommand(const std::string& tag)
{
    // A command outside any script has nowhere to go.
    if (mBlockStack.empty())
        return;
    AnimationCommand command;
    command.mName = tag;
    command.mLine = CurrentLine();
    command.mArguments = CurrentElement().attributes;
    if (auto guard = command.mArguments.extract("if"))
        command.mIfGuard = std::move(guard.mapped());
    if (auto guard = command.mArguments.extract("unless"))
        command.mUnlessGuard = std::move(guard.mapped());
    std::vector<AnimationCommand>& commands = *mBlockStack.back().mCommands;
    commands.push_back(std::move(command));
    mBlockStack.push_back({&commands.back().mChildren, false});
}

void AnimationStats::CloseBlock()
{
    const bool closesScript = mBlockStack.back().mIsScriptBody;
    mBlockStack.pop_back();
    if (!closesScript)
        return;
    OpenScript& script = mOpenScripts.back();
    if (mObserver)
        mObserver(*script.mScript, script.mNamed);
    mTable.Store(std::move(*script.mScript));
    mOpenScripts.pop_back();
}

// Only the loading pass reports, so a fault is told once, not once per pass.
void AnimationStats::Report(const std::string& message) const
{
    if (!mCountOnly)
        ReportFatalError(message);
}
