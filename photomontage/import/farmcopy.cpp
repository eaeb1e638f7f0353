/*
 * Opens run and viewpoint files and copies chosen wind farms from one of them into many others.
 * The calls build on each other: LoadSourceFarms gives the layout file names, CheckCopy tests the
 * user's choices without opening a file, and Copy does the work. Only name and path lists pass
 * between them, so Copy opens the source again and looks the names up afresh. CFarmFile hides
 * which of the two kinds a file is: farms are merged through Wire() and the result is saved
 * through Document().
 */
#include "photomontage/import/farmcopy.h"

#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/paths.h"

#include <cstdio>

CFarmFile::CFarmFile() = default;
CFarmFile::~CFarmFile() = default;

// The length test has to come first, because size() - 3 would wrap round on a shorter name and
// substr would throw.
bool CFarmFile::IsRunFile(const std::string& path) {
  return path.size() >= 3 && EqualsNoCase(path.substr(path.size() - 3), "QVV");
}

bool CFarmFile::Open(CQVProject* project, const CMapRegion* region, const std::string& path) {
  // Both are dropped before anything is opened, so at most one is set afterwards and the same
  // object can be opened again.
  m_pRun.reset();
  m_pWire.reset();
  if (IsRunFile(path)) {
    m_pRun = std::make_unique<CQvMontageData>(project);
    m_pRun->GetWireData().SetMapRegion(region);
    if (m_pRun->OnOpenDocument(path)) return true;
    // A document that failed to read is not kept, so Wire() and Document() give null after a
    // failure.
    m_pRun.reset();
    return false;
  }
  m_pWire = std::make_unique<CQvWireData>(project);
  m_pWire->SetMapRegion(region);
  if (m_pWire->OnOpenDocument(path)) return true;
  m_pWire.reset();
  return false;
}

CQvWireData* CFarmFile::Wire() {
  if (m_pRun) return &m_pRun->GetWireData();
  return m_pWire.get();
}

// For a run this is the run itself and not the viewpoint set inside it, so that a save after a
// merge through Wire() writes the whole run.
CQVData* CFarmFile::Document() {
  if (m_pRun) return m_pRun.get();
  return m_pWire.get();
}

namespace {

std::string OpenFailure(const std::string& path, bool source) {
  const bool run = CFarmFile::IsRunFile(path);
  std::string text = source ? "Error opening source " : "Error opening ";
  text += run ? "photomontage file\n\n" : "viewpoint file\n\n";
  return text + path;
}

}  // namespace

CImportResult CFarmCopy::LoadSourceFarms(CQVProject* project, const CMapRegion* region,
                                         const std::string& source, std::vector<std::string>& names) {
  names.clear();
  // No source is not an error here; the list is just empty, and CheckCopy refuses the missing
  // source later.
  if (source.empty()) return {};
  CFarmFile file;
  if (!file.Open(project, region, source)) return CImportResult::Fail(OpenFailure(source, true));
  const CQvWireData& wire = *file.Wire();
  for (int32_t i = 0; i < wire.GetFarmCount(); ++i) {
    const std::string& name = wire.m_Farms[static_cast<size_t>(i)].LayoutFile;
    // Compared with the names already taken. With farms A, B, a the third matches entry 0 and gets
    // the main wind farm text; with A, B, b it matches entry 1 and gets the repeated text.
    for (size_t j = 0; j < names.size(); ++j) {
      if (!StringsEqualNoCase(names[j], name)) continue;
      const std::string text =
          j == 0 ? name + "\n\nis the main wind farm and is also an additional one." +
                       "\n\nChange the main or repeated wind farm."
                 : name + "\n\nis a repeated additional wind farm." + "\n\nChange one of the repeated wind farms.";
      names.clear();
      return CImportResult::Fail(text);
    }
    names.push_back(name);
  }
  return {};
}

CImportResult CFarmCopy::CheckCopy(const std::string& source, const std::string& projectFolder,
                                   const std::vector<std::string>& names,
                                   const std::vector<std::string>& destinations,
                                   const std::string& openPath) {
  if (source.empty()) return CImportResult::Fail("A source file must be specified");
  if (names.empty())
    return CImportResult::Fail("There are no wind farms selected for copying.\nRe-select the source file.");
  const std::string full = MakeFullPath(projectFolder, source);
  // 259 characters pass and 260 fail.
  if (full.size() >= 260)
    return CImportResult::Fail("The full file path must be less than 260 characters long:\n\n" + full);
  if (!plat::PathExists(full))
    return CImportResult::Fail("Could not find source file\n" + source);
  if (destinations.empty())
    return CImportResult::Fail("There are no destination files specified - please select some.");
  // One bad destination refuses the whole copy before any file has been changed.
  for (const std::string& d : destinations) {
    if (StringsEqualNoCase(d, source))
      return CImportResult::Fail("The source file must not be in the destination file list.");
    if (!openPath.empty() && StringsEqualNoCase(d, openPath))
      return CImportResult::Fail("The file open in Photomontage must not be in the destination file list.");
  }
  return {};
}

std::string CFarmCopy::Outcome::Summary() const {
  char text[128];
  std::snprintf(text, sizeof text, "Wind farms of %d files have been updated - %d failed.", files, failed);
  return text;
}

CImportResult CFarmCopy::Copy(CQVProject* project, const CMapRegion* region, const std::string& source,
                              const std::vector<std::string>& names,
                              const std::vector<std::string>& destinations, bool append, Outcome& outcome) {
  outcome = {};
  CFarmFile from;
  if (!from.Open(project, region, source)) return CImportResult::Fail(OpenFailure(source, true));
  const CQvWireData& wire = *from.Wire();
  // Indexes into the source's farms, in the order of names: for a source A, B, C and names C, A
  // this holds 2, 0. A name no longer in the source adds nothing.
  std::vector<int32_t> entries;
  for (const std::string& name : names)
    for (int32_t i = 0; i < wire.GetFarmCount(); ++i)
      if (StringsEqualNoCase(wire.m_Farms[static_cast<size_t>(i)].LayoutFile, name)) {
        entries.push_back(i);
        break;
      }
  outcome.files = static_cast<int32_t>(destinations.size());
  // Each destination is opened, merged and saved by itself, so a failure does not stop the ones
  // after it. The file is written only by the save at the end; leaving the turn early drops the
  // opened copy.
  for (const std::string& path : destinations) {
    CFarmFile to;
    if (!to.Open(project, region, path)) {
      ++outcome.failed;
      outcome.messages.push_back(OpenFailure(path, false));
      continue;
    }
    if (!to.Wire()->MergeFarms(&wire, static_cast<int32_t>(entries.size()), entries.data(), append)) {
      ++outcome.failed;
      outcome.messages.push_back("The wind farms could not be copied into\n\n" + path +
                                 "\n\nIt would hold more than 256 wind farms.");
      continue;
    }
    // The reader's own message tells why a save failed.
    if (!to.Document()->OnSaveDocument(path)) {
      ++outcome.failed;
      continue;
    }
  }
  return {};
}
