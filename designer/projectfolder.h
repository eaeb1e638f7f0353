#pragma once
// The folder of a new project: made level by level below the deepest part of the path
// that exists, then made the current folder.
#include <string>

// A path that is not absolute shows "The location does not contain a valid path"; a level
// that cannot be made shows "Could not create new folder\n" and that level. False then.
// An existing folder is simply made current.
bool CreateProjectFolderPath(const std::string& folder);
