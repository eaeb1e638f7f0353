#pragma once
// A viewpoint set: the viewpoints a photomontage or wireframe view is seen from, the
// view's earth-curvature settings, the display profile it names and the wind farms it
// shows with their colours, markers and aviation lights. Alone it is a viewpoint file
// (*.VPT, "[QVWIREDATA]"); nested, the end of a photomontage run file, read and written by
// the same code without its own first line, header and general section.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "datadocs/qvdata.h"
#include "datadocs/viewpoint.h"
#include "photomontage/lights/aviationlight.h"

class CMapRegion;
class CQVProject;

class CQvWireData : public CQVData {
public:
  static constexpr int32_t kMaxFarms = 256;
  // What was being read when a read stopped (GetReadErrorText names it).
  enum ReadStage : int32_t {
    stageNone = 0, stageGeneral, stageCurvature, stageFarms, stageLights, stageViewpoint,
    stageProfile, stageProfileDesc
  };

  // One wind farm of the set; entry 0 is the run's own layout.
  struct Farm {
    std::string LayoutFile;
    std::string Label;
    int32_t Display = 1;
    int32_t Markers = 0;
    int32_t MarkPosition = 0;
    int32_t QuorvaneMark = 0;
    int32_t QVMarkPosition = 0;
    uint32_t ColourTurbine = 0xFF0000;
    uint32_t ColourFill = 0xFFFFFF;
    CAviationLightList Lights;
  };

  // Without a project: a message, and the set is built all the same.
  explicit CQvWireData(CQVProject* project);
  ~CQvWireData() override;

  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  // Alone: the first line ("[QVWIREDATA]", not later than 5.0); nested it has been read
  // by the run file. Then the reader of the format's release.
  bool TextInput(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;

  // Nested flag off, curvature defaults, one default wind farm, no lights, no profile.
  void ClearFarmList();
  // The set inside a run file: reset, nested, read; false when it fails, the set reset
  // (its read stage kept) and nothing shown: the run's reader gives the one message, at
  // the stream's last line.
  bool ReadNested(CDataStream& stream);
  // Writes (by the output release) or reads the nested set; a failed read shows "This is
  // not a QvMontage data viewpoint or it has been corrupted." with the line.
  bool SerializeNested(CDataStream& stream);
  std::string GetReadErrorText() const;

  // The [AVIATIONLIGHT] record. The read fails, before anything of the light is changed
  // beyond its type's defaults, on a Number above 32 or NumOfFlashes above 10.
  bool TextOutputAviationLight(CDataStream& stream, const CAviationLight& light);
  bool TextInputAviationLight(CDataStream& stream, CAviationLight& light);
  // Reads one record into a new light and appends it to the wind farm's list.
  bool ReadAviationLight(CDataStream& stream, int32_t farm);
  static bool IsDefaultViewID(int32_t ident, const std::string& viewId);

  // The map region and the viewpoints on it. Indexes count from 1 in list order.
  bool CheckViewpointsOnRegion();
  bool SetMapRegion(const CMapRegion* region);
  const CMapRegion* GetMapRegion() const { return m_pRegion; }
  bool IsCurrentOnRegion();
  bool IsOnRegion(CViewPoint& viewpoint) const;
  CViewPoint* SetDefaultViewpoint();
  void ApplyViewpointDefaults();
  CViewPoint* AddViewpoint();
  // Deletes every record and clears the counters (a writer that refills the list).
  void RemoveAllViewpoints() { ClearViewpoints(); }
  bool DeleteViewpointByIdent(int32_t ident);
  // Refuses, with a message, to delete a nested set's viewpoint, the last one, or the
  // last one on the region. Returns the (new) current viewpoint.
  CViewPoint* DeleteCurrentViewpoint();
  CViewPoint* GetFirstViewpoint();
  CViewPoint* GetNextViewpoint(const CViewPoint* viewpoint);
  CViewPoint* SelectNextOnRegion();
  CViewPoint* SelectPreviousOnRegion();
  CViewPoint* SelectViewpoint(int32_t n);
  CViewPoint* MoveViewpoint(int32_t n, int32_t newIdent);
  CViewPoint* GetCurrentViewpoint() const { return m_pCurrent; }
  int32_t GetCurrentIndex() const { return m_nCurrent; }
  int32_t GetViewpointCount() const { return m_nNoOfViewPoints; }
  CViewPoint* GetViewpointAt(int32_t n);

  // Copies between sets.
  void CopyViewpointValues(const CViewPoint* viewpoint);
  void CopyEarthCurvature(const CQvWireData* other);
  void CopyFarmList(const CQvWireData* other);
  // Copies the chosen entries of the other set (appending, or replacing the list), an
  // entry whose layout file (case ignored) is already there overwriting it. False, with
  // nothing changed, when the result would hold more than 256 wind farms.
  bool MergeFarms(const CQvWireData* other, int32_t count, const int32_t* entries, bool append);
  int32_t CountAviationLights() const;
  // One value per light, farm by farm: the sum of its flash durations (0 without).
  std::vector<int32_t> GetFlashCycles();
  std::string GetFarmLayoutPath(int32_t i) const;
  int32_t GetFarmCount() const { return m_nNoOfQuorvanes + 1; }

  int32_t m_bNested = 0;
  int32_t m_nReadStage = stageNone;
  int32_t m_nNoOfViewPoints = 0;
  int32_t m_nHighestIdent = 0;
  int32_t m_nFirstOnRegion = 0;
  int32_t m_nOnRegion = 0;
  int32_t m_bAllowEmpty = 0;
  int32_t UseCurvature = 1;
  int32_t UseRefraction = 0;
  int32_t RadiusKM = 6370;
  double RefractCoeff = 0.075;
  int32_t UseProfileDesc = 0;
  std::string ProfileDesc;
  // The wind-farm count minus one.
  int32_t m_nNoOfQuorvanes = 0;
  std::vector<Farm> m_Farms;
  int32_t m_bRel4253 = 0;
  // Set when a file of an older layout was read or the list was changed.
  bool m_bConverted = false;
  // Whether the last read met an [EARTHCURVATURE] section.
  bool m_bCurvatureRead = false;

private:
  void ClearViewpoints();
  bool InputGeneral(CDataStream& s);
  bool InputCurvature(CDataStream& s);
  bool InputProfileDesc(CDataStream& s);
  bool InputFarms(CDataStream& s, bool lightBlock);
  bool InputViewpoints(CDataStream& s);
  bool InputViewpoint(CDataStream& s, CViewPoint& v, bool release3, int32_t position);
  bool InputRel45(CDataStream& s, bool release5);
  void OutputViewpoint(CDataStream& s, const CViewPoint& v, bool release3);
  void OutputCurvature(CDataStream& s);
  void OutputFarms(CDataStream& s, bool release5);
  void FinishRead();
  int32_t IndexOf(const CViewPoint* viewpoint) const;
  void RefreshCount() { m_nNoOfViewPoints = static_cast<int32_t>(m_Viewpoints.size()); }
  void CopyFarm(const Farm& from, Farm& to) const;

  const CMapRegion* m_pRegion = nullptr;
  std::list<std::unique_ptr<CViewPoint>> m_Viewpoints;
  CViewPoint* m_pCurrent = nullptr;
  int32_t m_nCurrent = 0;
};
