/*
 * Copies the noise values of one turbine type into display fields and steps through the types of a
 * list. Activate sets the count and the starting number, and ShowTurbine fills the fields. Next
 * and Prev change the number and then call ShowTurbine, while GetButtons derives its answer from
 * the resulting state. Until Activate has run the count is 0, so Next and Prev refuse.
 */
#include "designer/noise/noiseturbineinfo.h"

#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/messagebox.h"

#include <algorithm>

void CNoiseTurbineInfo::Activate(const CWTurbList* list, bool specifiedFile,
                                 const std::string& specifiedPath) {
  const int32_t count = list ? list->GetTypeCount() : 0;
  if (specifiedFile) {
    m_nTypes = count > 0 ? 1 : 0;
    m_nCurrent = 0;
  } else {
    m_nTypes = count;
    m_nCurrent = 1;
  }
  ShowTurbine(list, specifiedFile, specifiedPath, true);
}

void CNoiseTurbineInfo::ShowTurbine(const CWTurbList* list, bool specifiedFile,
                                    const std::string& specifiedPath, bool firstShowing) {
  // Specified-file mode keeps the number at 0 but the list counts from 1, so max(0, 1) fetches
  // type 1.
  const CWTurbData* d = list && m_nTypes > 0 ? list->GetTypeData(std::max(m_nCurrent, 1)) : nullptr;
  m_bEmpty = d == nullptr;
  if (!d) {
    m_strFile.clear();
    // A zero count hides the stepping buttons and makes Next return false.
    m_nTypes = 0;
    return;
  }
  m_strFile = specifiedFile ? specifiedPath : list->GetTypeFile(std::max(m_nCurrent, 1));
  // One clamped index serves all three tables, so the values belong to the same wind speed; an
  // index of -1 reads entry 0.
  const size_t at = static_cast<size_t>(std::clamp(d->m_nNoiseSpeedIndex, 0, 7));
  m_fBroadband = d->m_soundPower[at];
  m_fSpeed = d->m_noiseSpeed[at];
  m_fTonal = d->m_tonalPenalty[at];
  m_fRefHeight = d->m_fNoiseRefHeight;
  m_fRefZ0 = d->m_fNoiseRefZ0;
  m_fGradient = d->m_fNoiseGradient;
  // Leaving an eight-band type counts as a first showing, so the count is read again and missing
  // octave data is reported. Once the count is 0, stepping leaves it at 0 until Activate runs.
  if (!firstShowing && m_nBands == 8) firstShowing = true;
  if (firstShowing) m_nBands = d->m_nOctaves;
  if (m_nBands != 0) {
    d->GetOctaveSpectrum(m_fOctave.data());
  } else if (firstShowing) {
    plat::MessageBox("Octave data is not specified in the turbine file\n\n" + m_strFile +
                     "\n\nOnly broadband calculations can be made.");
  }
}

CNoiseTurbineInfo::Buttons CNoiseTurbineInfo::GetButtons() const {
  Buttons b;
  b.visible = m_nTypes > 1;
  b.prevEnabled = b.visible && m_nCurrent > 1;
  b.nextEnabled = b.visible && m_nCurrent < m_nTypes;
  b.octavesVisible = !m_bEmpty && m_nBands > 0;
  return b;
}

bool CNoiseTurbineInfo::Next(const CWTurbList* list, bool specifiedFile,
                             const std::string& specifiedPath) {
  if (m_nCurrent >= m_nTypes) return false;
  ++m_nCurrent;
  ShowTurbine(list, specifiedFile, specifiedPath, false);
  return true;
}

bool CNoiseTurbineInfo::Prev(const CWTurbList* list, bool specifiedFile,
                             const std::string& specifiedPath) {
  if (m_nCurrent <= 1) return false;
  --m_nCurrent;
  ShowTurbine(list, specifiedFile, specifiedPath, false);
  return true;
}
