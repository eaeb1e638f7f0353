#pragma once
// The contour display of a contour file of any supported format, read into its own
// contour data set; and the choice of a contour file's type from its extension.
#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapseedlist.h"
#include "terrain/ui/display/contourdisplay.h"

#include <cstdint>
#include <functional>
#include <string>

class CConDataDisplay : public CContourDisplay {
 public:
  // Contour data (Grid 0) showing every contour of the data (All 1).
  CConDataDisplay();
  ~CConDataDisplay() override;

  // Empties file name and type and the data set, then clears the display.
  void Clear();
  void ClearDisplay() override { Clear(); }
  void Draw(plat::DC* dc, const CMapRegion* region, bool blend, bool bitmap,
            int32_t outputResolution, int32_t screenResolution) override;
  // Reads the file as the type given, or as ChooseContourFileType finds it. False, the
  // display empty, when no type is chosen, the type is unknown ("File type not
  // recognised"), the read fails (the data set's error text) or gives no contours ("No
  // contours read"). A WAsP map file asks whether to read heights or roughness.
  bool LoadFile(const std::string& path, const std::string& fileType = {});

  CMapConData m_ConData;
  CMapSeedList m_SeedList;
  int32_t m_nFormat = 0;
  std::string m_strFileName;
  std::string m_strFileType;
};

// Shows the file type dialog for a file of unknown extension; answers the chosen entry
// (0 "CTH", 1 "CTR", 2 "QVM", 3 "CTB", 4 "MAP") or -1 when cancelled. Installed by the
// user interface (tests script it); empty: the dialog itself.
using ContourFileTypeChooser = std::function<int(const std::string& path)>;
void SetContourFileTypeChooser(ContourFileTypeChooser chooser);

// The type of a contour file: its extension in upper case when it is one of "CTH",
// "CTR", "QVM", "CTB", "TCN", "RBS", "MAP", else the file type dialog's choice; empty
// when cancelled. "NTF" is not among them and always asks.
std::string ChooseContourFileType(const std::string& path);
