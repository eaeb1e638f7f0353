/*
 * Makes a saved wind rose from a ready rose file (codes 1412 and 1413) or from raw wind records
 * (code 1411). Both routes take title, hours, profile and output file from the rose page's values,
 * hand the work to a data object that lives for one call, and return whether the save succeeded.
 * The raw route also leaves counts and means in raw.stats, which XformWindSummaryText turns into
 * text.
 */
#include "conversion/xformrose.h"

#include "conversion/wasprosedata.h"
#include "conversion/windrawdata.h"
#include "platform/messagebox.h"

#include <cstdio>

CQvXformProblem CheckXformRose(const CQvXformRoseValues& v) {
  if (v.outputFile.empty()) return {"Please select an output file", idcXwOutFile};
  return {};
}

CQvXformProblem CheckXformWindRaw(const CQvXformWindRawValues& v) {
  // A column of 0 means the second anemometer is not used, so its height matters only when a
  // column is given.
  if (v.column[1] != 0 && v.height2 <= 0) return {"Please specify a height for the 2nd anemometer", idcXwHeight2};
  return {};
}

bool XformRoseConvert(const CQvXformRoseValues& v, const std::string& inputFile, int32_t code) {
  if (code != 1412 && code != 1413) return false;
  CWASPRoseData r;
  // The point is set before ReadFile so that the read can make use of it.
  r.m_nPoint = v.point;
  if (r.ReadFile(inputFile, code == 1413 ? CWASPRoseData::kindHistogram : CWASPRoseData::kindResource) != 0) {
    plat::MessageBox(r.GetErrorText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  if (!r.SetRoseParameters(v.title, v.HoursInYear(), v.ProfileType(), v.ProfileValue(),
                           static_cast<float>(v.turbulence / 100)))
    return false;
  return r.ComputeAndSave(v.outputFile);
}

bool XformWindRawConvert(CQvXformWindRawValues& raw, const CQvXformWindTransValues& trans,
                         const CQvXformRoseValues& rose, const std::string& inputFile, int32_t code) {
  if (code != 1411) return false;
  CWindRawData w;
  // Shows the reader's own error text and returns false, so a failing step can return its result
  // directly.
  auto refuse = [&w] {
    plat::MessageBox(w.GetErrorText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  };
  // The table and the record layout are settled before the input file is read, so unusable
  // settings are refused first.
  if (!w.SetTableDefinition(rose.title, rose.HoursInYear(), rose.ProfileType(), rose.ProfileValue(),
                            static_cast<float>(rose.turbulence / 100), static_cast<float>(rose.minSpeed),
                            static_cast<float>(rose.maxSpeed), static_cast<float>(rose.binWidth),
                            static_cast<float>(rose.calm), rose.directions)) {
    // Bins of 0.01 m/s up to 100 m/s pass the page's limits.
    plat::MessageBox("The wind speed bins give a larger table than a wind rose holds.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  int32_t columns[CWindRawData::pCount];
  // The array is sized by pCount but filled up to kXformWindParameters, so the two must stay
  // equal: a smaller page count would leave entries unset, and a larger one would write past the
  // end.
  for (int k = 0; k < kXformWindParameters; ++k) columns[k] = raw.column[static_cast<size_t>(k)];
  if (!w.SetRecordLayout(raw.headerLines, raw.titleLine, raw.records, raw.linesPerRecord, raw.parameters, columns)) {
    plat::MessageBox("A parameter's column is beyond the number of parameters per record.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  // The first anemometer's height also serves as the reference height.
  w.ReferenceHeight = static_cast<float>(raw.height1);
  w.m_fHeight1 = static_cast<float>(raw.height1);
  w.m_fHeight2 = static_cast<float>(raw.height2);
  w.m_fSampleTime = static_cast<float>(raw.minutes);
  w.m_nDeviationForm = raw.standardDeviation ? 1 : 0;
  // A negative censor value means none was given, and the data object keeps its own setting.
  if (rose.censor >= 0) w.m_fTurbulenceCensor = static_cast<float>(rose.censor);
  // In page order, so that a later parameter sharing a column has the last word.
  for (int k = 0; k < kXformWindParameters; ++k) {
    const size_t i = static_cast<size_t>(k);
    w.SetParameterLimits(k, raw.minimum[i], raw.maximum[i], trans.scale[i], trans.offset[i]);
  }
  if (w.ReadFile(inputFile) != 0) return refuse();
  const bool saved = w.ComputeAndSave(rose.outputFile);
  // The statistics are filled once the file has been read, even if saving failed. An earlier
  // refusal leaves the previous ones in place.
  CQvXformWindStats& s = raw.stats;
  s.observations = w.m_nObservations;
  s.calms = w.m_nCalms;
  s.valid = w.m_nBinned;
  // Bad records are what remains: 1000 observations with 900 binned and 40 calms leave 60.
  s.bad = s.observations - s.valid - s.calms;
  s.meanAll = w.m_dMeanSpeedAll;
  s.meanTable = w.m_dMeanSpeedTable;
  s.meanTemperature = w.m_dMeanTemperature;
  s.meanPressure = w.m_dMeanPressure;
  return saved;
}

// Part 1 gives the counts and any other part the means. The buffer bounds the text, and snprintf
// cuts off anything longer instead of overrunning it.
std::string XformWindSummaryText(const CQvXformWindStats& s, int32_t part) {
  char b[512];
  if (part == 1)
    std::snprintf(b, sizeof b,
                  "Number of observations\t\t\t%ld\nNumber bad or out of range\t\t%ld\nNumber of calms\t\t\t\t%ld\n"
                  "Number of non calm valid data points\t%ld\n",
                  static_cast<long>(s.observations), static_cast<long>(s.bad), static_cast<long>(s.calms),
                  static_cast<long>(s.valid));
  else
    std::snprintf(b, sizeof b,
                  "Mean wind speed of all valid data\t\t%.3f\nMean wind speed of the output table\t%.3f\n"
                  "Mean temperature\t\t\t%.2f\nMean pressure\t\t\t\t%.1f\n",
                  s.meanAll, s.meanTable, s.meanTemperature, s.meanPressure);
  return b;
}
