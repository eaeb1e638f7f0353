#pragma once
// "Calculate noise levels": the levels at the layout's houses (all turbines together and
// each turbine alone) and over a grid of the map region, from the noise run's settings.
// The calculation page checks and collects the settings, clears the view's results first
// and, after a successful run, writes the run file; this class does the rest. Messages go
// through the message service; progress goes through the callback on the calling thread.
#include "designer/noise/noiseresults.h"

#include <cstdint>
#include <string>

class CLayout;
class CMapRegion;
class CProgressCallback;
class CQVNoise;
class CQVNoiseData;
class CWTurbList;

class CNoiseCalculation {
 public:
  // The run's settings as the calculation, model and attenuation pages put them into the
  // run document: in reference mode WindSpeed is the chosen common reference speed.
  const CQVNoiseData* m_pSettings = nullptr;
  // Layout mode (UseSpecifiedTurb 0): the page's turbine types of the layout.
  CWTurbList* m_pTurbineList = nullptr;
  // Single-file mode: the full path of the turbine file for every turbine.
  std::string m_strTurbineFile;
  // The first turbine type without octave data as the page found it (0: none).
  int32_t m_nFirstTypeWithoutOctaves = 0;
  const CLayout* m_pTurbines = nullptr;   // the layout's TURBINES group
  const CLayout* m_pHouses = nullptr;     // the layout's HOUSES group, or null
  const CMapRegion* m_pRegion = nullptr;  // the grid's region; null computes no grid
  CProgressCallback* m_pProgress = nullptr;
  unsigned m_nThreads = 0;    // 0 all cores, 1 the calling thread only
  int32_t m_nRowPauseMs = 2;  // pause after each grid row

  // Runs the calculation into the result sets, which are emptied first. False, with the
  // sets empty, when it stops: no turbines, octave spreading without octave data, a "No"
  // to the ISO 9613 broadband questions, an unreadable turbine file, a type without the
  // reference wind speed (each with its message), or a cancel through the callback
  // between grid rows. Progress runs over the grid's row count + 3 positions; the caller
  // hides it afterwards, whatever the outcome.
  bool Run(CHouseNoiseResults& houses, CComputedNoiseGrid& grid);

  // Fills a noise object with the run's settings (the turbine source is left alone).
  static void Configure(const CQVNoiseData& settings, CQVNoise& noise);
};
