/*
 * Resolves addresses within a module to function names and source positions by running addr2line
 * with -f and -C. The tool's stdout is read through a pipe, two lines per address, in order. The
 * result holds one entry per address; unknown parts, or output that is missing because the run
 * failed or exited nonzero, leave an entry at its defaults.
 */
#include "platform/SymbolLookup.h"

#include "platform/SpawnAttributes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace platform {
namespace {

std::vector<std::string> Addr2LineArguments(const std::string& modulePath, const std::vector<uint64_t>& addresses)
{
    std::vector<std::string> arguments = {"addr2line", "-f", "-C", "-e", modulePath};
    for (uint64_t address : addresses) {
        char text[24];
        // 24 bytes hold "0x", sixteen hex digits and the terminator.
        std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(address));
        arguments.emplace_back(text);
    }
    return arguments;
}

// Runs the program with its output into a pipe and answers what it wrote.
std::string RunAndCapture(const std::vector<std::string>& arguments)
{
    int output[2];
    // Close-on-exec on both ends; the dup2 action gives the child a fresh stdout without that
    // flag, so the child keeps only that descriptor.
    if (pipe2(output, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const SpawnAttributes attributes;
    // posix_spawnp searches PATH for argv[0], which is "addr2line" here.
    const bool started = posix_spawnp(&child, argv[0], &actions, attributes.Get(), argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed, or read would never see end-of-file after
    // the child exits.
    close(output[1]);
    std::string text;
    char chunk[4096];
    ssize_t count;
    // Reading everything before waitpid keeps a child that fills the pipe from blocking forever.
    while (started && (count = read(output[0], chunk, sizeof(chunk))) > 0)
        text.append(chunk, static_cast<size_t>(count));
    close(output[0]);
    int status = 0;
    if (started)
        waitpid(child, &status, 0);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

// "file:line", possibly followed by " (discriminator n)"; "??" parts are unknown.
void ReadSourcePosition(const std::string& text, SourceSymbol& symbol)
{
    const std::string position = text.substr(0, text.find(' '));
    const size_t colon = position.rfind(':');
    if (colon == std::string::npos || position.compare(0, colon, "??") == 0)
        return;
    symbol.file = position.substr(0, colon);
    symbol.line = std::atoi(position.c_str() + colon + 1);
}

} // namespace

std::vector<SourceSymbol> LookUpSymbols(const std::string& modulePath, const std::vector<uint64_t>& fileAddresses)
{
    std::vector<SourceSymbol> symbols(fileAddresses.size());
    if (fileAddresses.empty())
        return symbols;
    std::istringstream output(RunAndCapture(Addr2LineArguments(modulePath, fileAddresses)));
    std::string function;
    std::string position;
    for (SourceSymbol& symbol : symbols) {
        // Stops at the first missing pair of lines, leaving the rest at their defaults.
        if (!std::getline(output, function) || !std::getline(output, position))
            break;
        if (function != "??")
            symbol.function = function;
        ReadSourcePosition(position, symbol);
    }
    return symbols;
}

} // namespace platform
