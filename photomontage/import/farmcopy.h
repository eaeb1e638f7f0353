#pragma once
// Chosen wind farms of one run or viewpoint file copied into many others: the source's
// wind farms listed (a repeated layout file refused), the checks before copying, and the
// copy itself, each destination opened, merged and saved under its own path.
#include "photomontage/import/pointimport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMapRegion;
class CQVData;
class CQVProject;
class CQvMontageData;
class CQvWireData;

// A run file or a viewpoint file opened for its viewpoint set.
class CFarmFile {
 public:
  // Out of line, where the run and viewpoint types are complete.
  CFarmFile();
  ~CFarmFile();

  // A name whose last three characters are "QVV" (any case) is a run file.
  static bool IsRunFile(const std::string& path);
  // False when the file cannot be read (the reader's own message shown).
  bool Open(CQVProject* project, const CMapRegion* region, const std::string& path);
  bool IsRun() const { return m_pRun != nullptr; }
  CQvWireData* Wire();
  CQVData* Document();

 private:
  std::unique_ptr<CQvMontageData> m_pRun;
  std::unique_ptr<CQvWireData> m_pWire;
};

class CFarmCopy {
 public:
  // The layout files of the source's wind farms, main first. A layout file listed twice
  // (case ignored) fails with the message naming it and an empty list.
  static CImportResult LoadSourceFarms(CQVProject* project, const CMapRegion* region,
                                       const std::string& source, std::vector<std::string>& names);
  // The checks before copying; the full source path is made against the project folder.
  static CImportResult CheckCopy(const std::string& source, const std::string& projectFolder,
                                 const std::vector<std::string>& names,
                                 const std::vector<std::string>& destinations,
                                 const std::string& openPath);

  struct Outcome {
    int32_t files = 0, failed = 0;
    // One message per destination that failed, in list order.
    std::vector<std::string> messages;
    // "Wind farms of %d files have been updated - %d failed."
    std::string Summary() const;
  };
  // Copies the named wind farms (those still in the source) into every destination
  // (append or replace). A destination that cannot be opened, would hold more than 256
  // wind farms, or cannot be saved is counted as failed and left as it was. False (with
  // the message) only when the source cannot be opened.
  static CImportResult Copy(CQVProject* project, const CMapRegion* region, const std::string& source,
                            const std::vector<std::string>& names,
                            const std::vector<std::string>& destinations, bool append, Outcome& outcome);
};
