#pragma once
// The designer's one wind-distribution document, held by the main frame for its whole
// life: closed, or one open wind rose (*.QVR) or wind step file (*.QVS) of the project in
// one CQVRoseData. It serves the document automation interface under its own identifier,
// so that the energy-yield and optimisation programs find the open file and have it
// written before they run.
//
// Saving: a write that fails returns false and keeps the modified flag, so the next close
// asks again; the data document's message is the only one shown. The save prompt is the
// platform's document prompt with the file's path.
#include "datadocs/settings/qvrosedata.h"
#include "foundation/automation/docautomationserver.h"
#include "platform/ui/frame/docview.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CQVProject;

class CQVRoseFreqGraph;
class CQVRoseGraph;
class CQVRoseViewDlg;

namespace qvdlg {
class CQVRoseNewDialog;
class CQVStepNewDialog;
}  // namespace qvdlg

class CQVRoseDoc : public plat::Document, public CDocAutomationServer {
 public:
  static constexpr const char* kClassId = "{5DCCB563-F093-FA50-BB53-D816194E116B}";

  // Registers the document (without a registration it works on, unseen by the tools).
  CQVRoseDoc();
  ~CQVRoseDoc() override;

  bool IsFileOpen() const { return m_bFileOpen != 0; }
  bool IsRoseFile() const { return m_bRoseFile != 0; }
  const std::string& GetFilePath() const { return m_strFilePath; }
  CQVRoseData& GetRoseData() { return *m_pRoseData; }

  // New and Open close the open file first (asking to save when modified; a refusal
  // returns false and keeps it open). Each answers whether a file is open afterwards and
  // leaves the project folder current.
  bool NewRoseFile(CQVProject* project);
  bool NewStepFile(CQVProject* project);
  bool OpenRoseFile();
  bool OpenStepFile();
  // The table editor of the open kind; true (modified, data present) after OK.
  bool EditData();
  // What the Edit command does: the editor, then the file written. The flag is cleared
  // only by a successful write.
  bool EditAndStore();
  // The graphs of an open wind rose; nothing for wind steps or no data. The choice dialog
  // reopens after each graph until Exit; the project folder is current afterwards.
  void ViewGraphs();
  // The wind rose graph of the open rose.
  void ShowRoseGraph();
  // True when the file may be closed: unchanged, saved, or the changes given up.
  bool SaveModified() override;
  // Closes without asking.
  void CloseFile() { DeleteContents(); }

  // Writes when modified; false (flag kept) when the write failed.
  bool OnSaveDocument(const std::string& path) override;
  // Resets the data and clears the modified and open flags; the path stays.
  void DeleteContents() override;

  // The automation members.
  bool IsDocActive() override { return m_bFileOpen != 0; }
  bool IsDocModified() override { return IsModified(); }
  void SetDocModified() override;
  plat::Variant GetDocumentName() override;
  void SaveDocument() override;
  plat::Variant GetDocumentInfo(int32_t) override { return {}; }
  void SetDocumentInfo(int32_t, const plat::Variant&) override {}

  int32_t m_bFileOpen = 0;
  int32_t m_bRoseFile = 1;
  // The graphs dialog's last choices, kept for the document's life only.
  int32_t m_nGraphChoice = 0;
  int32_t m_nGraphSector = 1;
  int32_t m_nGraphDisplay = 0;
  float m_fGraphMaxSpeed = 25.0f;

 protected:
  // The dialogs and the editors, one call each, so that tests can answer them.
  virtual bool RunRoseNewDialog(qvdlg::CQVRoseNewDialog& dialog);
  virtual bool RunStepNewDialog(qvdlg::CQVStepNewDialog& dialog);
  // A file of the WindData folder whose first line carries the tag; nothing on Cancel.
  virtual std::optional<std::string> ChooseDataFile(const std::string& tag,
                                                    const std::string& filter,
                                                    const std::string& title,
                                                    const std::string& caption);
  virtual bool RunEditor(bool rose);
  // The choice dialog and the graphs (qvrosedocgraphs.cpp); tests stand in for them.
  virtual void ShowGraphs();
  virtual bool RunGraphChoice(CQVRoseViewDlg& dialog);
  virtual void RunRoseGraph(CQVRoseGraph& graph);
  virtual void RunFreqGraph(CQVRoseFreqGraph& graph);

 private:
  bool CloseForNew();
  bool OpenFile(bool rose);
  // The new file's header, project and path after the data are built or copied.
  void NameNewFile(CQVProject* project, const std::string& name, const std::string& title,
                   const char* extension);
  void Forget();
  void MakeProjectCurrent() const;

  std::string m_strFilePath;
  std::unique_ptr<CQVRoseData> m_pRoseData;
};
