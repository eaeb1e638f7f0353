#pragma once
// The designer's project: the project file with what only the designer does with it. Every
// successful open, create and save writes the working copy (the path with its last three
// characters replaced by "QP$") that the other programs of the suite read, and publishes
// the project folder as the folder key "Project"; close clears the key.
//
// The project file is not held open between operations: saves replace it by rename, and
// tools read it and its working copy meanwhile.
#include "datadocs/project/qvproject.h"

#include <cstdint>
#include <string>

class CQVProjectExc : public CQVProject {
public:
  CQVProjectExc();
  ~CQVProjectExc() override;

  // Resets, then reads the file. A missing file shows "Could not find the project
  // file\n" and the path; an unopenable one the error text (10021, 10022) with
  // "CQVProjectExc::OnOpenDocument()"; a refused file the reader's message. False then,
  // with the data reset and the no-data flag set.
  bool OnOpenDocument(const std::string& path) override;
  // Writes this object (filled by the caller) as the project file at the path, then the
  // working copy. False (message shown) when the file cannot be written.
  virtual bool OnCreateDocument(const std::string& path);
  // Writes to the path and reads the file back into a separate object, which is taken
  // only when the read succeeds: a refused read-back leaves the data in memory as they
  // were. False after a refused read-only question, a failed write or read-back.
  bool OnSaveDocument(const std::string& path) override;
  // OnSaveDocument with the current project path.
  virtual bool SaveProject();
  // Writes this object to the working copy of the path. False with "Could not save
  // project copy." when the path is empty or the copy cannot be written.
  virtual bool WriteWorkingCopy(const std::string& path);
  // Clears the "Project" folder key; with save set also writes the project file (after
  // the read-only question). Neither the working copy nor the data in memory change.
  virtual void CloseProject(bool save);

  // The working copy of the current project path; empty for a path under 3 characters.
  std::string GetCopyPathName() const;
  static std::string CopyPathOf(const std::string& path);

  // Release and format of the file read last (0 after a reset or a failed read).
  int32_t m_nReleaseMajor = 0;
  int32_t m_nReleaseMinor = 0;
  int32_t m_nFormatMajor = 0;
  int32_t m_nFormatMinor = 0;

private:
  bool WriteProjectFile(const std::string& path, const char* where);
  // Moves every value of the other project into this one.
  void TakeData(CQVProjectExc& other);
};
