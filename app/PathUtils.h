#pragma once

#include <string>

// Path and folder helpers. "\" and "/" separate components alike.

bool IsPathSeparator(char c);

// The part after the last separator; the whole path when it has none.
std::string GetFileName(const std::string& path);
// The part before the last separator; empty when it has none.
std::string GetFileDir(const std::string& path);
// Drops one final separator.
std::string RemoveTrailingSlash(const std::string& path);

// Joins a relative path to a base folder, folding "." and "..". A path with a
// drive letter is returned as it is. The result uses "\" when either input
// does, else "/". ".." past the start of a relative base keeps climbing
// ("../"); past the root of an absolute one it stays at the root.
std::string ResolveRelativePath(const std::string& relativePath, const std::string& baseFolder);

// Creates every missing folder along the path, each private to the user.
void CreateFolders(const std::string& path);

// Deletes a folder with everything in it; true when it is gone. Only the
// application data folder and folders inside it can be deleted: any other
// path is refused. Symbolic links inside are removed, never followed.
bool DeleteFolderTree(const std::string& folder);

// Per-user data is never opened to other users: this changes nothing and
// answers false, as no access was granted.
bool GrantEveryoneFullAccess(const std::string& path);

// The application data folder; read from several threads.
std::string GetAppDataFolder();
void SetAppDataFolder(const std::string& folder);
