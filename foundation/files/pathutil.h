#pragma once
// Paths as the suite's files store them. Stored forms are relative to a base folder
// (usually the project folder) and use "\" (".\Maps\m.bmp", "..\Other\b.txt"), so files
// move between this suite and the Windows one unchanged. Either separator and drive
// letters are accepted; a path rooted at "/" is on the one drive of this system, the
// same drive as any drive letter.
#include <string>

// The text after the last "." anywhere in the path; empty when there is none.
std::string GetExtension(const char* path);
std::string GetExtensionPart(const std::string& path);
// The text before the last "\" or "/", without it; empty when there is none.
std::string GetPathFolder(const char* path);
std::string GetFolderPart(const std::string& path);
// The text after the last "\" or "/"; else after the first ":"; else the whole path.
std::string GetFileNamePart(const std::string& path);

// The stored form of path relative to base: the bare name for a file in the base
// folder, ".\" below it, "..\" climbs elsewhere on the drive. Paths on another drive or
// a network share, and paths that begin with ".", keep their form (with "\").
std::string MakeRelativePath(const std::string& base, const std::string& path);
// Resolves a stored path against base. With a base in this system's form ("/...") the
// result uses "/"; with a Windows base ("C:\...") it keeps "\".
std::string MakeFullPath(const std::string& base, const std::string& stored);
// ".\" followed by the text.
std::string PrefixDotBackslash(const std::string& text);
