/*
 * Computes noise levels from all turbines at each house and at each point of a map grid. Run first
 * checks the input and may ask the user to confirm an unusual choice of models, then sets up one
 * CQVNoise through Configure, and from it computes the houses and after them the grid, both in
 * parallel. Problems are reported in message boxes. Whenever Run returns false, both results have
 * been cleared, so no partial levels remain.
 */
#include "designer/noise/noisecalculation.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/qvnoise.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/threading/parallelfor.h"
#include "mapview/progress/progresscallback.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <thread>

namespace {

constexpr const char* kNoiseProgressText = "Calculating:";

// The status bar's position out of its range, as the callback's percentage.
void NoiseProgressAt(CProgressCallback* progress, int64_t position, int64_t range) {
  // Multiplying in 64 bits before dividing keeps the fraction. With 97 rows the range is 100: the
  // run starts at 2 percent, the first row reports 3 and the last 99.
  if (progress && range > 0)
    progress->Progress(static_cast<int>(position * 100 / range), 0, kNoiseProgressText);
}

// The first noise receiver a house carries, or null.
const CQVNoiseReceiver* NoiseReceiverOf(const CLocation& house) {
  for (int k = 0; k < house.m_objectList.GetCount(); ++k) {
    const CQVObject* object = house.m_objectList.GetAt(k);
    // The first object with the tag decides: if the cast fails, the answer is null and later
    // objects are not tried.
    if (object && object->HasTag(CQVNoiseReceiver::kTag))
      return dynamic_cast<const CQVNoiseReceiver*>(object);
  }
  return nullptr;
}

}  // namespace

void CNoiseCalculation::Configure(const CQVNoiseData& s, CQVNoise& noise) {
  // A model other than 0 or 1 is ignored, and the calculator keeps the one it was constructed
  // with.
  if (s.NoiseModel >= 0 && s.NoiseModel <= 1) noise.m_nNoiseModel = s.NoiseModel;
  // The settings count spreading from 0 and the calculator from 1: 0 becomes 1 (broadband) and 1
  // becomes 2 (octave bands).
  noise.m_nSpreading = s.SpreadingModel + 1;
  noise.m_bLineOfSight = s.LineOfSight;
  noise.m_fAttenuation = s.AttenuationBroad;
  noise.m_bUseBaseLevel = s.UseBaseLevel;
  // A base level in use is at least 1, so a setting of 0.2 becomes 1.0; one not in use is 0.
  noise.m_fBaseLevel = s.UseBaseLevel ? std::max(1.0f, s.BaseLevelNoise) : 0.0f;
  noise.SetDistanceLimit(s.UseDistanceLimit, s.DistanceLimit);
  noise.m_bUseReferenceSpeed = s.UseRefConditions ? 1 : 0;
  noise.m_fHeight = s.Height;
  noise.m_fWindSpeed = s.WindSpeed;
  noise.m_bUseExponent = s.UseExponent ? 1 : 0;
  noise.m_fExponent = s.Exponent;
  noise.m_fRoughness = s.Z0;
  noise.SetOctaveAttenuation(s.OctAttenuation.data());
  noise.SetGroundModel(s.GroundModel, s.PorositySource, s.PorosityMiddle, s.PorosityReceiver,
                       s.HeightReceiver, s.UseReceiverData);
}

bool CNoiseCalculation::Run(CHouseNoiseResults& houses, CComputedNoiseGrid& grid) {
  houses.Clear();
  grid.Clear();
  if (!m_pSettings) return false;
  const CQVNoiseData& s = *m_pSettings;
  const int32_t n = m_pTurbines ? m_pTurbines->GetCount() : 0;
  if (n < 1) {
    plat::MessageBox("There are no turbines in the layout");
    return false;
  }
  const bool singleFile = s.UseSpecifiedTurb != 0;
  // Octave spreading needs octave data for every type; the index is nonzero when some type lacks
  // it, and the message then names that type's file, or the single turbine file.
  if (s.SpreadingModel + 1 == 2 && m_nFirstTypeWithoutOctaves) {
    const std::string file = singleFile || !m_pTurbineList
                                 ? m_strTurbineFile
                                 : m_pTurbineList->GetTypeFile(m_nFirstTypeWithoutOctaves);
    plat::MessageBox("Octave data is not specified in the turbine file\n\n" + file +
                     "\n\nOnly broadband calculations can be made.");
    return false;
  }
  if (s.NoiseModel == 1 && s.SpreadingModel + 1 == 1) {
    const char* question = nullptr;
    if (s.GroundModel == 0)
      question =
          "Use of the ISO 9613 noise model with broadband spreading and no ground attenuation\n"
          "is unusual and the result will be 3dB lower than the Danish model because hard ground\n"
          "is not included as a default in the ISO 9613 model.\n\n"
          "Do you want to continue?";
    else if (s.GroundModel == 2)
      question =
          "Use of the ISO 9613 noise model with broadband spreading and the\n"
          "alternate ground attenuation model is not generally recommended.\n\n"
          "Do you want to continue?";
    if (question &&
        plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return false;
  }
  // Declared ahead of noise, which gets a raw pointer to it, so the turbine data outlives noise
  // and its copies.
  std::unique_ptr<CWTurbData> fileType;
  if (singleFile) {
    fileType = std::make_unique<CWTurbData>();
    if (!fileType->OnOpenDocument(m_strTurbineFile)) {
      plat::MessageBox("Error reading turbine file\n\n" + m_strTurbineFile);
      return false;
    }
  }

  const bool doGrid = s.CalculateGrid && m_pRegion;
  const int64_t rows = m_pRegion ? m_pRegion->GetNumY() : 0;
  const int64_t range = rows + 3;
  NoiseProgressAt(m_pProgress, 2, range);

  CQVNoise noise;
  Configure(s, noise);
  if (singleFile)
    noise.SetTurbineData(fileType.get());
  else
    noise.SetTurbineList(m_pTurbineList);
  // Has to succeed before any level is computed, and comes before the per-house copies so that
  // they start from the initialised state.
  if (!noise.InitTurbines()) {
    plat::MessageBox("Reference wind speed not found in all turbine data.");
    return false;
  }

  try {
    // Turbines are numbered from 1, as in the lists and in CalcLevelAt; element 0 is unused.
    std::vector<double> easting(static_cast<size_t>(n) + 1), northing(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
      const CLocation* t = m_pTurbines->GetAt(i);
      easting[static_cast<size_t>(i)] = t->m_nEasting;
      northing[static_cast<size_t>(i)] = t->m_nNorthing;
    }

    const int32_t m = m_pHouses ? m_pHouses->GetCount() : 0;
    if (s.CalculateHouse && m > 0) {
      houses.m_bValid = 1;
      houses.m_nTurbines = n;
      houses.m_nHouses = m;
      // One row per house: element 0 is the level from all turbines together, element k the level
      // from turbine k alone. Rows get their full size here, so each parallel task writes only to
      // its own.
      houses.m_levels.assign(static_cast<size_t>(m),
                             std::vector<float>(static_cast<size_t>(n) + 1));
      // Each house works on a copy of its own: receiver data and the per-turbine levels
      // change settings, and every house starts from the run's.
      qvma::ParallelFor(
          static_cast<size_t>(m),
          [&](size_t j) {
            const CLocation* house = m_pHouses->GetAt(static_cast<int>(j) + 1);
            float* out = houses.m_levels[j].data();
            CQVNoise local(noise);
            if (local.m_bUseReceiverData) {
              if (const CQVNoiseReceiver* receiver = NoiseReceiverOf(*house)) {
                if (receiver->m_bUseHeight) local.m_fReceiverHeight = receiver->m_fHeight;
                if (receiver->m_bUsePorosity) local.m_fGroundReceiver = receiver->m_fPorosity;
              }
            }
            const double x = house->m_nEasting, y = house->m_nNorthing;
            out[0] =
                static_cast<float>(local.CalcLevelAt(n, easting.data(), northing.data(), x, y));
            // The total above used the base level and distance limit of the run. The
            // single-turbine levels are taken without either, so they need not add up to element
            // 0. The limit's distance is kept and only its use is switched off.
            local.m_bUseBaseLevel = 0;
            local.SetDistanceLimit(0, local.m_nDistanceLimit);
            CWTurbList* list = local.GetTurbineList();
            for (int32_t k = 1; k <= n; ++k) {
              // The call below sees a single turbine as number 1, so the data of turbine k is
              // selected first. For k = 3 the arrays start at element 2, which makes their element
              // 1 turbine 3.
              if (list) local.SetTurbineData(list->GetTurbineData(k));
              // Arrays shifted so that element 1 is turbine k.
              out[k] = static_cast<float>(
                  local.CalcLevelAt(1, easting.data() + (k - 1), northing.data() + (k - 1), x, y));
            }
          },
          m_nThreads);
    }

    if (doGrid) {
      const int32_t nx = m_pRegion->GetNumX(), ny = m_pRegion->GetNumY();
      grid.m_nColumns = nx;
      grid.m_nRows = ny;
      // The region is held in centimetres and the grid in metres, like the turbine coordinates.
      // Row 0 is the southern edge and column 0 the western.
      grid.m_dSpacing = m_pRegion->GetSpacingCM() / 100.0;
      grid.m_dWest = m_pRegion->GetXMinCM() / 100.0;
      grid.m_dSouth = m_pRegion->GetYMinCM() / 100.0;
      grid.m_rows.assign(static_cast<size_t>(ny), std::vector<float>(static_cast<size_t>(nx)));
      const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
      // A thread setting of 0 means all cores, and a larger setting than the cores is cut to them.
      // With 8 workers a batch is 32 rows, so 100 rows run as 32, 32, 32 and 4.
      const unsigned workers = m_nThreads == 0 ? cores : std::min(m_nThreads, cores);
      // Rows go to the cores a few at a time, so that progress and the stop check stay
      // on this thread between batches.
      const int32_t batch = workers <= 1 ? 1 : static_cast<int32_t>(4 * workers);
      for (int32_t j0 = 0; j0 < ny; j0 += batch) {
        const int32_t j1 = std::min(ny, j0 + batch);
        // Unlike the houses, all rows share the one noise object, so nothing in this lambda may
        // change its settings.
        qvma::ParallelFor(
            static_cast<size_t>(j1 - j0),
            [&](size_t r) {
              const int32_t j = j0 + static_cast<int32_t>(r);
              float* row = grid.m_rows[static_cast<size_t>(j)].data();
              const double y = grid.m_dSouth + j * grid.m_dSpacing;
              for (int32_t i = 0; i < nx; ++i)
                row[i] = static_cast<float>(noise.CalcLevelAt(
                    n, easting.data(), northing.data(), grid.m_dWest + i * grid.m_dSpacing, y));
            },
            m_nThreads);
        for (int32_t j = j0; j < j1; ++j) {
          if (m_nRowPauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nRowPauseMs));
          NoiseProgressAt(m_pProgress, j + 3, range);
        }
        // Checked once per batch, after its rows are finished. Cancelling also discards the house
        // levels already computed.
        if (m_pProgress && m_pProgress->IsCancelled()) {
          houses.Clear();
          grid.Clear();
          return false;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    houses.Clear();
    grid.Clear();
    plat::MessageBox("Not enough memory to calculate the noise levels.");
    return false;
  }
  // Also reached when the settings asked for neither houses nor a grid, so true alone does not
  // mean that levels exist.
  return true;
}
