#pragma once
// The designer's layout document: the wind-farm layout of the open project, and the edit
// of map features without a layout. What the shell needs of it: attaching the project,
// closing the layout and ending a feature edit. Reading, editing and saving layouts come
// with the layout editor.
#include "platform/ui/docview.h"

#include <cstdint>

class CQVLayView;
class CQVProjectExc;

class CQVLayR5Doc : public plat::Document {
 public:
  // Attaches the open project (null drops it) and refreshes the view; with newLayout the
  // layout is replaced by an empty one for the project.
  bool SetProject(CQVProjectExc* project, bool newLayout);
  CQVProjectExc* GetProject() const { return m_pProject; }
  // Closes an open layout, letting the user save first; the flag stays set on Cancel.
  void OnCloseLayout();
  void EndFeatureEdit();
  // Layout files are read by the layout editor; until then nothing opens.
  bool OnOpenDocument(const std::string& path) override;

  bool IsLayoutOpen() const { return m_bLayoutOpen != 0; }
  bool IsFeatureEdit() const { return m_bMapFeatureEdit != 0; }
  void SetView(CQVLayView* view) { m_pView = view; }

  int32_t m_bLayoutOpen = 0;
  int32_t m_bMapFeatureEdit = 0;

 private:
  CQVProjectExc* m_pProject = nullptr;
  CQVLayView* m_pView = nullptr;
};
