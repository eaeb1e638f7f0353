/*
 * Writes a wind rose as lines of text through CListView's output calls. PrintHeader gives the
 * project and rose names; PrintBody gives the shared opening lines, the single settings and then
 * the sector data, in the layout that qvwind::SheetKind selects. The per-sector arrays are read
 * through qvwind::ValueAt, so an array shorter than the sector count prints zeros instead of being
 * read past its end. The opening lines and the profile names are free functions, which the wind
 * step listing calls too.
 */
#include "mapview/ui/windedit/qvroseprint.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"
#include "mapview/ui/windedit/windsheetcalc.h"

#include <algorithm>
#include <vector>

using qvdd::Fmt;

namespace {

const char* RoseDistributionName(int32_t type) {
  switch (type) {
    case 1:
      return "Rayleigh";
    case 2:
      return "Weibull";
    case 3:
      return "Frequency Table";
    default:
      return " ";
  }
}

const char* RoseBinName(int32_t position) {
  switch (position) {
    case 1:
      return "Centre";
    case 2:
      return "Start";
    case 3:
      return "End";
    default:
      return " ";
  }
}

}  // namespace

// The codes match what the step editor stores, its list entry plus 1: Logarithmic is entry 1, is
// stored as 2 and is listed here as Z0.
const char* WindProfileName(int32_t profileType) {
  switch (profileType) {
    case 1:
      return "Uniform";
    case 2:
      return "Z0";
    case 3:
      return "Exponent";
    default:
      return " ";
  }
}

// Each label, and the prefix for continued title and comment lines, is 20 characters wide, so
// wrapped text stays under its first line.
void OutputWindListingOpening(CListView& view, plat::DC* dc, const CQVRoseData& d,
                              const std::string& specTitle) {
  view.OutputLine(dc, "Created           : " + d.m_header.GetCreatedText());
  view.OutputLine(dc, "Revised           : " + d.m_header.GetRevisedText());
  view.OutputLine(dc, Fmt("Revision          : %ld", static_cast<long>(d.m_header.Version)));
  view.OutputWrappedText(dc, d.m_header.Title, "Title             : ", "                  : ");
  view.OutputLine(dc, "Author            : " + d.m_header.Author);
  view.OutputWrappedText(dc, d.m_header.Comment, "Comment           : ", "                  : ");
  view.OutputLine(dc, "");
  view.OutputLine(dc, specTitle);
  view.OutputLine(dc, "");
}

CQVRosePrint::CQVRosePrint() = default;

// The view keeps the bare pointer, so the rose must stay alive until the listing has been written.
CQVRosePrint::CQVRosePrint(plat::Document* document, QWidget* parent, CQVRoseData* rose,
                           int32_t sectorsPerBlock)
    : CListView(document, parent), m_pRose(rose), m_nSectorsPerBlock(sectorsPerBlock) {}

// A view without a rose, as the default constructor leaves it, still prints these labels with
// empty names, and PrintBody then stops after the base class part.
void CQVRosePrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  OutputLine(dc, "Project name      : " + (m_pRose ? m_pRose->GetProjectName() : std::string()));
  OutputLine(dc, "Rose name         : " + (m_pRose ? m_pRose->GetFileName() : std::string()));
  OutputLine(dc, "");
}

void CQVRosePrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRose) return;
  const CQVRoseData& d = *m_pRose;
  // The kind, not the DistributionType printed below, decides the layout. SheetKind turns a layout
  // it does not know into Weibull, so such a rose is still listed in blocks.
  const int32_t kind = qvwind::SheetKind(d);
  // A negative count would print as stored in the "No of Sectors" line, but the loops then run
  // over no sectors.
  const int32_t n = std::max(0, d.NoOfSectors);
  OutputWindListingOpening(*this, dc, d, "Wind Rose Specification");
  OutputLine(dc, Fmt("Reference Height  : %.2f", d.ReferenceHeight));
  OutputLine(dc, Fmt("Distribution Type : %s", RoseDistributionName(d.DistributionType)));
  OutputLine(dc, Fmt("Profile Type      : %s", WindProfileName(d.ProfileType)));
  OutputLine(dc, Fmt("Hours In Year     : %ld", static_cast<long>(d.HoursInYear)));
  OutputLine(dc, Fmt("No of Sectors     : %ld", static_cast<long>(d.NoOfSectors)));

  if (kind == qvwind::kRayleigh) {
    OutputLine(dc, "");
    // The flag is on only around lines whose columns are divided by "|". It is a member, so it
    // must be cleared again before each way out.
    m_bColumnSeparators = true;
    OutputLine(dc, Fmt("Sector              %s",
                       d.ProfileType == 2
                           ? "  |Start    |End   |Turb     |Z0   |Freq   |Mean  |Scale  |Shape"
                           : "  |Start    |End   |Turb    |Exp   |Freq   |Mean  |Scale  |Shape"));
    for (int32_t s = 0; s < n; ++s) {
      const double profile =
          d.ProfileType == 2 ? qvwind::ValueAt(d.m_z0, s) : qvwind::ValueAt(d.m_exponent, s);
      // The leading part is 20 characters wide, like the "Sector" heading. Turbulence and
      // frequency are stored as fractions and listed in per cent, so 0.12 prints as 12.000. Z0
      // gets five decimals and the exponent four.
      OutputLine(
          dc, Fmt("     %3ld          | ", static_cast<long>(s + 1)) +
                  Fmt(d.ProfileType == 2 ? "%8.3f|%7.3f|%7.3f|%7.5f|%7.3f|%7.3f|%7.3f|%7.3f"
                                         : "%8.3f|%7.3f|%7.3f|%7.4f|%7.3f|%7.3f|%7.3f|%7.3f",
                      qvwind::ValueAt(d.m_sectorStart, s), qvwind::ValueAt(d.m_sectorEnd, s),
                      qvwind::ValueAt(d.m_turbulence, s) * 100.0, profile,
                      qvwind::ValueAt(d.m_frequency, s) * 100.0, qvwind::ValueAt(d.m_meanSpeed, s),
                      qvwind::ValueAt(d.m_weibullScale, s), qvwind::ValueAt(d.m_weibullShape, s)));
    }
    m_bColumnSeparators = false;
    return;
  }

  // The block size is at least 1 even for a rose without sectors, so the loops that step by it
  // always advance. With 12 sectors, a setting of 8 gives blocks of 1 to 8 and 9 to 12, while 0 or
  // 20 gives one block of 12.
  const int32_t per =
      m_nSectorsPerBlock <= 0 || m_nSectorsPerBlock > n ? std::max(n, 1) : m_nSectorsPerBlock;
  // Builds one line of a block: the label, then value(s) for sectors first up to but not including
  // last. The formats used with it take a space and a width of 7, the same 8 characters as the
  // sector numbers, which keeps the columns aligned.
  auto quantity = [&](const char* label, int32_t first, int32_t last, const char* format,
                      auto value) {
    std::string line = label;
    for (int32_t s = first; s < last; ++s) line += Fmt(format, value(s));
    OutputLine(dc, line);
  };
  for (int32_t first = 0; first < n; first += per) {
    const int32_t last = std::min(n, first + per);
    OutputLine(dc, "");
    std::string numbers = "Sector Number     : ";
    for (int32_t s = first; s < last; ++s) numbers += Fmt(" %7ld", static_cast<long>(s + 1));
    OutputLine(dc, numbers);
    quantity("SectorStart       : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_sectorStart, s); });
    quantity("SectorEnd         : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_sectorEnd, s); });
    quantity("Turbulence        : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_turbulence, s) * 100.0; });
    if (d.ProfileType == 2)
      quantity("Z0                : ", first, last, " %7.5f",
               [&](int32_t s) { return qvwind::ValueAt(d.m_z0, s); });
    else
      quantity("Exponent          : ", first, last, " %7.4f", [&](int32_t s) {
        // A uniform profile prints 0.0000 whatever the exponent array holds.
        return d.ProfileType == 1 ? 0.0 : qvwind::ValueAt(d.m_exponent, s);
      });
    quantity("Frequency         : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_frequency, s) * 100.0; });
    quantity("Mean Wind Speed   : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_meanSpeed, s); });
    quantity("Weibull Scale     : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_weibullScale, s); });
    quantity("Weibull Shape     : ", first, last, " %7.3f",
             [&](int32_t s) { return qvwind::ValueAt(d.m_weibullShape, s); });
  }
  // The blocks complete a Weibull rose; only a frequency table goes on to its speeds and hours.
  if (kind != qvwind::kFrequencyTable) return;

  // This count is both the number of speed rows and the stride of m_table, so the two cannot be
  // changed separately.
  const int32_t m = std::max(0, d.NoOfWindSpeeds);
  OutputLine(dc, "");
  OutputLine(dc, Fmt("No of Wind Speeds : %ld", static_cast<long>(d.NoOfWindSpeeds)));
  OutputLine(dc, Fmt("Bin Position      : %s", RoseBinName(d.BinPosition)));
  OutputLine(dc, Fmt("Weibull Fit Censor: %.3f", d.CensorSpeed));
  m_bColumnSeparators = true;
  // The hours use the same block size as the quantities above, so both parts split the sectors
  // alike. The speed column is repeated in every block.
  for (int32_t first = 0; first < n; first += per) {
    const int32_t last = std::min(n, first + per);
    OutputLine(dc, "");
    OutputLine(dc, "Annual Hours");
    std::string heading = "Wind Speeds         ";
    for (int32_t s = first; s < last; ++s) heading += Fmt("|%7ld", static_cast<long>(s + 1));
    OutputLine(dc, heading);
    for (int32_t j = 0; j < m; ++j) {
      std::string line = Fmt("   %8.3f         ", qvwind::ValueAt(d.m_binSpeed, j));
      for (int32_t s = first; s < last; ++s) {
        // The table holds all hours of one sector before those of the next. With 25 speeds, sector
        // index 2 and speed index 3 give element 2 x 25 + 3 = 53. The product is formed in size_t,
        // and an element beyond the table prints as 0.00.
        const size_t at = static_cast<size_t>(s) * static_cast<size_t>(m) + static_cast<size_t>(j);
        line += Fmt("|%7.2f", at < d.m_table.size() ? double(d.m_table[at]) : 0.0);
      }
      OutputLine(dc, line);
    }
  }
  m_bColumnSeparators = false;
}
