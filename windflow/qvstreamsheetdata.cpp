/*
 * Carries the sheet's values from the run and project to the pages and back. FlowSheetValues fills
 * the structure, ShowFlowGeneral then adjusts its calculation options to the files the project
 * has, and StoreFlowSheetValues writes the result into the run, ending with the step that derives
 * the dependent values.
 */
#include "windflow/qvstreamsheetdata.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "windflow/qvstreampagechecks.h"

#include <algorithm>

CQvStreamSheetData FlowSheetValues(const CQVFlowData& run, const CQVProject& project) {
  CQvStreamSheetData v;
  v.directions = run.NoOfDirections;
  v.angles = run.m_directions;
  v.heights = run.m_heights;
  if (v.directions == 0) {
    v.directions = 12;
    v.heights.clear();
  }
  v.minimumHeight = run.MinimumHeight;
  v.edgeHeight = run.EdgeHeight;
  v.heightCalc = run.HeightCalculation == 1;
  v.spectralRoughness = run.RoughnessCalculation == 1;
  v.sempreviva = run.RoughnessCalculation == 2;
  v.heightFiles = static_cast<int32_t>(project.m_heightFiles.size());
  v.roughnessFiles = static_cast<int32_t>(project.m_roughnessFiles.size());
  v.shape = run.SquareRegion;
  v.weCentre = run.WEOrigin;
  v.snCentre = run.SNOrigin;
  v.wePoints = run.NoOfWEPoints;
  v.snPoints = run.NoOfSNPoints;
  v.spacing = run.WESpacing;
  v.weSize = run.NoOfWEPoints * run.WESpacing;
  // SNSpacing is not read, as the sheet holds one spacing and ApplyFlowRunEdit writes it to both
  // axes.
  v.snSize = run.NoOfSNPoints * run.WESpacing;
  v.inner = run.InnerRegion;
  v.outer = run.OuterRegion;
  v.includedAngle = run.IncludedAngle;
  v.z0 = run.m_upstreamZ0;
  v.distance = run.m_upstreamDistance;
  v.use = run.m_upstreamApplied;
  return v;
}

CQVFlowGeneralShown ShowFlowGeneral(CQvStreamSheetData& v) {
  CQVFlowGeneralShown shown;
  if (v.heightFiles == 0) {
    v.heightCalc = 0;
    shown.heightCalcEnabled = false;
  }
  if (v.roughnessFiles == 0 || !v.spectralRoughness) {
    v.spectralRoughness = 0;
  } else {
    shown.spectralShown = true;
    shown.warning =
        "The spectral model is not recommended for roughness calculations.\n\n"
        "The Sempreviva method should be used.";
  }
  // The spectral flag is already 0 here, since there are no roughness files, so this cannot leave
  // both roughness methods chosen.
  if (v.heightFiles == 0 && v.roughnessFiles == 0) v.sempreviva = 1;
  return shown;
}

void StoreFlowSheetValues(const CQvStreamSheetData& v, CQVFlowData& run) {
  run.NoOfDirections = v.directions;
  // The angles are rebuilt from the count; the sheet's own angles are not read back.
  run.m_directions = FlowDirectionAngles(v.directions);
  run.m_heights = v.heights;
  run.NoOfHeights = static_cast<int32_t>(v.heights.size());
  run.MinimumHeight = static_cast<float>(v.minimumHeight);
  run.EdgeHeight = static_cast<float>(v.edgeHeight);
  run.HeightCalculation = v.heightCalc ? 1 : 0;
  // The spectral flag wins if both are set. FlowSheetValues turns 1 and 2 back into the same
  // flags, and 0 into neither.
  run.RoughnessCalculation = v.spectralRoughness ? 1 : v.sempreviva ? 2 : 0;
  run.SquareRegion = v.shape;
  run.WEOrigin = v.weCentre;
  run.SNOrigin = v.snCentre;
  run.NoOfWEPoints = v.wePoints;
  run.NoOfSNPoints = v.snPoints;
  run.InnerRegion = v.inner;
  run.OuterRegion = v.outer;
  run.IncludedAngle = static_cast<float>(v.includedAngle);
  run.m_upstreamZ0 = v.z0;
  run.m_upstreamDistance = v.distance;
  run.m_upstreamApplied = v.use;
  // Comes last because it fits the profile height indices to the NoOfHeights set above. The
  // sheet's weSize and snSize are not stored.
  ApplyFlowRunEdit(run, v.spacing);
}
