#pragma once
// The contour listing view: the map view over one contour data set, which it reads from
// its file name at every initial update (the reader chosen by the extension, with the
// shape representation and file-type dialogs the reading may need) and draws with the
// map view's contour line settings, the selected contour marked. Feature and boundary
// data are drawn contour by contour in their own styles.
#include "contourviewer/contourselection.h"
#include "contourviewer/isolinefile.h"
#include "mapview/ui/mapview.h"
#include "terrain/ui/display/contourdisplay.h"

#include <cstdint>
#include <optional>
#include <string>

class CContourDataView : public CMapView, public ContourFileDialogs {
 public:
  CContourDataView();
  ~CContourDataView() override;

  // Reads the file name into the data set; true with at least one contour read. The
  // contour levels then follow the data's value range.
  bool ReadContourFile();
  // The choices made for a file before its open closed what was open: the next reading of
  // that file name takes them instead of asking again.
  void SetReadChoice(const std::string& fileName, const ContourReadChoice& choice);
  // Writes the data set by the path's extension; a failure has been shown.
  bool WriteContourFile(const std::string& path);

  // The region follows the data read, else the background map, else 0, 0, 1000, 1000
  // with nothing loaded.
  void OnInitialUpdate() override;
  void OnDraw(plat::DC* dc) override;
  // The data set and the selection emptied, then the map view's reset.
  void ResetMapControl() override;
  bool IsDataLoaded() const { return m_File.m_bDataLoaded != 0; }

  std::optional<int32_t> ChooseShapeRepresentation() override;
  std::optional<std::string> ChooseFileType(const std::string& text) override;

  CMapConData& Data() { return m_File.m_ConData; }
  const CMapConData& Data() const { return m_File.m_ConData; }
  // A point of the data (map metres) in the region's logical units.
  plat::Point ToLogical(double east, double north) const;
  // A logical point in whole map metres.
  void ToMetres(plat::Point logical, int32_t& east, int32_t& north) const;

  std::string m_strFileName;
  CQvIsolineFile m_File;
  CContourSelection m_Selection{m_File.m_ConData};

 protected:
  // The contour lines (or the feature areas), the selected contour marked.
  void DrawContourData(plat::DC* dc);

 private:
  CContourDisplay m_Display;
  std::string m_strChosenFile;
  std::optional<ContourReadChoice> m_ReadChoice;
};
