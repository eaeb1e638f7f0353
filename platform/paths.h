#pragma once
// Paths. In memory a path uses "/". Paths read from files or typed by users accept
// either separator and a drive letter ("C:\Data\x.QVP" is "/Data/x.QVP": the whole
// file system counts as one drive). Stored relative forms keep the Windows suite's
// "\" (".\Maps\m.bmp") so that files move between the two suites unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// "\" to "/", a leading drive letter dropped, doubled separators folded.
std::string NormalisePath(const std::string& path);
// "/" to "\": the form written into files.
std::string ToStoredForm(const std::string& path);
bool IsSeparator(char c);
// Index of the last "/" or "\", or npos.
size_t LastSeparator(const std::string& path);
std::string FileNamePart(const std::string& path);   // after the last separator
std::string FolderPart(const std::string& path);     // before the last separator, no separator
std::string JoinPath(const std::string& folder, const std::string& name);
bool IsAbsolutePath(const std::string& path);        // after normalising
// The absolute form of a path, as the class library makes every document path full: a
// relative one is taken from base (the current folder when base is empty), and "." and
// ".." steps are folded ("/" stays where ".." climbs above it). Empty stays empty.
std::string FullPath(const std::string& path, const std::string& base = {});

// The existing file or folder a path names: the path itself when it exists, else the
// one whose components match case-insensitively (files made on Windows). Nothing when
// none exists (or the match is ambiguous only by case: the first in listing order wins).
std::optional<std::string> FindExisting(const std::string& path);
// The path to open: the existing match when there is one, else the path as given
// (normalised) inside the existing folder that matches it, so that a new file is
// created with the name the caller gave.
std::string ResolvePath(const std::string& path);

bool PathExists(const std::string& path);     // with the case-insensitive fallback
bool IsFolder(const std::string& path);
bool IsPlainFile(const std::string& path);
// Two existing paths naming one file (links, separators, letter case).
bool SameFile(const std::string& a, const std::string& b);
// An existing file the user may write. A file without any write permission bit is
// read-only for every user, as the Windows read-only attribute is.
bool IsWritable(const std::string& path);
int64_t FileSize(const std::string& path);    // -1 when missing

// Case-insensitive wildcard match with "*" and "?", as the Windows file search does
// ("*.*" matches every name, also one without a dot).
bool WildcardMatch(const std::string& pattern, const std::string& name);

struct DirEntry {
  std::string name;
  bool isFolder = false;
  bool isHidden = false;   // a dot name other than "." and ".."
  bool isReadOnly = false;
  int64_t size = 0;
  int64_t modified = 0;    // seconds since 1970
};
// Entries of a folder whose names match the pattern, in the file system's order; empty
// when the folder is missing. isReadOnly as IsWritable tells.
// "." and ".." are included when the pattern matches them and withDots is set.
std::vector<DirEntry> ListFolder(const std::string& folder, const std::string& pattern = "*",
                                 bool withDots = false);

bool CreateFolder(const std::string& path);               // true when it exists afterwards
bool CreateFolders(const std::string& path);              // with parents
bool RemoveFile(const std::string& path);
bool RemoveFolder(const std::string& path);               // an empty folder
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
// Rename that fails when the target exists (the Windows rename's behaviour), also when
// it exists under another case; errno tells why.
bool RenameNoReplace(const std::string& from, const std::string& to);
// Rename that replaces the target atomically.
bool RenameReplace(const std::string& from, const std::string& to);

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);
std::string TempFolder();
// Folder of the running executable.
std::string ExecutableFolder();
// The user's own data folder, where projects are made and changed (never inside the
// installation): $QV_USER_DATA_DIR, else $XDG_DATA_HOME/quorvane, else
// ~/.local/share/quorvane. UserDataFolderNamed tells whether QV_USER_DATA_DIR names it.
std::string UserDataFolder();
bool UserDataFolderNamed();

}  // namespace plat
