#pragma once
// Release-4 projects brought to the release-5 layout: before the project file is read,
// the release-4 check rewrites the installation references inside it; after a release-4
// file was read, the folder upgrade renames and creates the module folders, moves files
// into them by extension and rewrites the run files whose references point into them.
#include <string>
#include <vector>

class CQVProject;

// True to go on opening the file (a file that is not there goes on, so that the open names
// it), false to stop: the file cannot be read, the user declined the conversion, or the
// converted text cannot be written. The converted file replaces the project file only
// after the old one was renamed to the path + "Rel4"; when that name is taken, the
// project file stays as it was and the message names the file holding the converted text.
bool CheckProjectRelease(const std::string& path);

class CQVProjectUpgrade {
public:
  // Runs every step on the project's folder and reports completion; no step stops the
  // others. Nothing happens for a project without a folder.
  void Run(CQVProject& project);

  // An existing folder counts as created (and becomes the current folder); otherwise it is
  // made, and a failure shows "Could not create new folder\n\n" and the path.
  bool CreateUpgradeFolder(const std::string& path);
  // Every plain file of the source folder renamed into the target (with onlyW, only names
  // beginning with "W").
  void MoveFolderFiles(bool onlyW, const std::string& source, const std::string& target);
  // The project folder's plain files with the extension, into the module folder or its
  // Results folder; with noise renaming the name gains "001" and a leading "L" becomes "N".
  void MoveProjectFiles(const std::string& extension, bool toResults, bool noiseRenaming,
                        const std::string& module);
  // A stored path that names an existing file of the module folder becomes that file's
  // path relative to the project folder; otherwise it stays.
  void ReanchorPath(std::string& stored, const std::string& module);
  void ReanchorPathList(std::vector<std::string>& list, const std::string& module);
  // A referenced file lying directly in the project folder is moved into the module folder
  // and the stored path follows it (also when the file is there already).
  void MoveReferencedFile(std::string& stored, const std::string& module);

  // The new name of a file moved with noise renaming.
  static std::string NoiseName(const std::string& name, const std::string& extension);

private:
  std::string Folder(const std::string& relative) const;
  void UpgradeModuleFolders();
  void RewriteRunFiles(CQVProject& project);

  std::string m_strFolder;
};
