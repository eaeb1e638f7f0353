#pragma once
// The contour viewer's document: the path of the one contour file open (or none), its
// map region and the has-data flag. The data set lives in the view, which reads the file
// in its initial update; the document's file commands apply the rules of the viewer's
// file model (Save writes only in the format the file was read with, a failed write
// keeps the modified flag and the path).
#include "foundation/geometry/mapregion.h"
#include "platform/ui/frame/docview.h"

#include <cstdint>
#include <string>

class CQvIsolineView;
struct ContourSaveOutcome;

class CQvIsolineR5Doc : public plat::Document {
 public:
  CQvIsolineR5Doc();
  ~CQvIsolineR5Doc() override;

  void SetView(CQvIsolineView* view) { m_pView = view; }
  CQvIsolineView* GetView() const { return m_pView; }

  // The first call makes a plain empty document; later calls ask for a new file merged
  // from existing ones, write it and open it.
  bool OnNewDocument() override;
  // Closes what is open, stores the path; the view reads the file in its initial update.
  bool OnOpenDocument(const std::string& path) override;
  // Save to the path (File > Save, or the document's own save question).
  bool OnSaveDocument(const std::string& path) override;
  void DeleteContents() override;

  void OnFileClose();
  void OnFileSaveAs();
  void OnFileAppend();
  void OnFileInformation();
  // Opens a path as the application's document opening does: the save question first,
  // then the reading's dialogs (a cancel leaves the open file as it was), then open and
  // the view's initial update. True when the file was read.
  bool OpenFile(const std::string& path);
  bool HasData() const { return m_bHasData != 0; }
  const std::string& GetContourPath() const { return m_strPath; }
  // Nothing open: flag, paths, modified flag and title cleared.
  void ClearDocument();

  std::string m_strPath;
  int32_t m_bHasData = 0;
  CMapRegion m_Region;
  int32_t m_bFirstNew = 1;

 private:
  void Apply(const ContourSaveOutcome& outcome);
  void TakePath(const std::string& path);

  CQvIsolineView* m_pView = nullptr;
};
