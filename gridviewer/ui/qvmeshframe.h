#pragma once
// The grid viewer's main frame on the tool frame: the document and its grid view, the
// File and Help menus with the grid commands enabled only while a grid is open, and
// three status panes (value read-out, position, scale).
#include "toolbase/ui/qvtoolframe.h"

#include <vector>

class CQvMeshApp;
class CQvMeshGridView;
class CQvMeshR5Doc;
class QAction;

class CQvMeshFrame : public CQvToolFrame {
 public:
  explicit CQvMeshFrame(CQvMeshApp& app);
  ~CQvMeshFrame() override;

  CQvMeshR5Doc& GetDocument() const;
  CQvMeshGridView& GetView() const;
  void UpdateCommandUI();

 private:
  void AddCommands();

  CQvMeshApp& m_app;
  std::vector<QAction*> m_gridActions;
  QAction* m_pSave = nullptr;
};
