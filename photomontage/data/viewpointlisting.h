#pragma once
// The viewpoint list's figures and its text listing: per viewpoint how many blade tips
// and nacelles of the view's turbines rise above the terrain in front and how far the
// nearest turbine is, and the listing (one line per parameter, up to three per line, or
// the summary table) that is printed or exported as a viewpoint listing file (*.WVX).
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataHeader;
class CHorizonModel;
class CQvWireData;
class CViewPoint;

struct CViewpointVisibility {
  int32_t BladeTips = 0, Nacelles = 0, MinDistance = 0, NearestFarm = 0, NearestTurbine = 0;
};

// The figures of one viewpoint through the model's one viewpoint state, which is saved
// and restored; the model's terrain and turbine table are used as loaded.
CViewpointVisibility ComputeViewpointVisibility(CHorizonModel& model, const CViewPoint& viewpoint);

struct CViewpointListingOptions {
  int32_t Mode = 0;  // 0 up to three parameters a line, 1 one a line, 2 summary
  bool Data = true;
  bool Visibility = false;
  bool Tabs = false;  // a tab-delimited file
};

// The page heading: project, viewpoint file and layout names and an empty line.
std::vector<CListingItem> ViewpointListingHeading(const std::string& projectName,
                                                  const std::string& viewpointFile,
                                                  const std::string& layoutFile);
// The body: the viewpoint file's header block, then every viewpoint in list order;
// visibility holds one entry per viewpoint (missing entries read as zero). A set nested
// in a run file has no header block of its own: the run's is given instead.
std::vector<CListingItem> ViewpointListingBody(CQvWireData& wire,
                                               const std::vector<CViewpointVisibility>& visibility,
                                               const CViewpointListingOptions& options,
                                               const CDataHeader* header = nullptr);
// Lines given to the listing view for its page count: titleLines and commentLines are
// the display lines of the header's title and comment.
int32_t ViewpointListingLineCount(int32_t viewpoints, const CViewpointListingOptions& options,
                                  int32_t titleLines, int32_t commentLines);
// The listing file's default name: the viewpoint file's name without folder, from its
// last full stop on replaced by ".WVX".
std::string ViewpointListingFileName(const std::string& viewpointPath);
