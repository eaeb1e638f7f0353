/*
 * Loads a contour file into the display's own data set and lets the base class draw it. LoadFile
 * first settles the file type, from the argument, the extension or a dialog, and turns it into a
 * format, data type and contour type. It then reads the file and hands the data and its level
 * range to the base fields. Every load starts with Clear, and m_bConDataLoaded is set only after a
 * read that gave contours.
 */
#include "terrain/ui/display/condatadisplay.h"

#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "terrain/contours/contourfilekind.h"
#include "terrain/ui/qvfiletypedlg.h"

#include <QApplication>

#include <cctype>
#include <utility>

namespace {

// Held in a function-local static, so it is constructed on first use and can be set even from
// another static initialiser.
ContourFileTypeChooser& Chooser() {
  static ContourFileTypeChooser chooser;
  return chooser;
}

// The last three characters, upper-cased: the file type the suite goes by.
std::string UpperType(const std::string& path) {
  std::string ext = RightPart(path, 3);
  MakeUpper(ext);
  return ext;
}

int ShowFileTypeDialog(const std::string& path);

}  // namespace

void SetContourFileTypeChooser(ContourFileTypeChooser chooser) { Chooser() = std::move(chooser); }

std::string ChooseContourFileType(const std::string& path) {
  const std::string ext = UpperType(path);
  for (const char* known : {"CTH", "CTR", "QVM", "CTB", "TCN", "RBS", "MAP"})
    if (ext == known) return ext;
  // The position is the chooser's answer, so the order must match the dialog's entries: 2 gives
  // QVM, while -1 for cancel gives an empty type.
  static const char* const kChoices[] = {"CTH", "CTR", "QVM", "CTB", "MAP"};
  const int choice = Chooser() ? Chooser()(path) : ShowFileTypeDialog(path);
  if (choice < 0 || choice > 4) return {};
  return kChoices[choice];
}

CConDataDisplay::CConDataDisplay() {
  m_bGrid = 0;
  m_bAllLevels = 1;
}

CConDataDisplay::~CConDataDisplay() = default;

void CConDataDisplay::Clear() {
  m_strFileName.clear();
  m_strFileType.clear();
  m_ConData.Clear();
  // Calls the base version by name: the virtual ClearDisplay comes back to Clear and would recurse
  // without end.
  CContourDisplay::ClearDisplay();
}

void CConDataDisplay::Draw(plat::DC* dc, const CMapRegion* region, bool blend, bool bitmap,
                           int32_t outputResolution, int32_t screenResolution) {
  m_bGrid = 0;
  m_pConData = &m_ConData;
  CContourDisplay::Draw(dc, region, blend, bitmap, outputResolution, screenResolution);
}

bool CConDataDisplay::LoadFile(const std::string& path, const std::string& fileType) {
  Clear();
  if (path.empty()) return false;
  const std::string type = fileType.empty() ? ChooseContourFileType(path) : fileType;
  if (type.empty()) return false;
  bool mapAsRoughness = false;
  if (type == "MAP")
    mapAsRoughness = plat::MessageBox(
                         "Either height data or roughness data can be read and displayed.\n"
                         "The default is to read and display height data.\n\n"
                         "Is this correct?  Answer NO to read and display roughness data.\n",
                         {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdNo;
  // A shapefile needs its representation chosen first, which this display does not ask.
  const ContourFileKind kind =
      type == "SHP" ? ContourFileKind{} : ContourFileKindOf(type, mapAsRoughness);
  const int32_t format = kind.format, dataType = kind.dataType, contourType = kind.contourType;
  if (format == 0) {
    plat::MessageBox("File type not recognised");
    Clear();
    return false;
  }
  m_ConData.m_nDataType = dataType;
  m_ConData.m_nContourType = contourType;
  int32_t read = 0;
  {
    // The override cursor belongs to GUI applications, so it is left alone when the running
    // instance is not a QApplication.
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    read = m_ConData.ReadFile(path, format, false, -1, -1);
    if (cursor) QGuiApplication::restoreOverrideCursor();
  }
  if (read < 0) {
    // The error text is fetched before Clear empties the data set it comes from.
    plat::MessageBox(m_ConData.GetErrorText());
    Clear();
    return false;
  }
  if (read == 0 || m_ConData.GetCount() == 0) {
    plat::MessageBox("No contours read");
    Clear();
    return false;
  }
  m_nFormat = format;
  m_strFileName = path;
  m_strFileType = type;
  m_pConData = &m_ConData;
  m_dRawMin = m_ConData.m_dLowLevel;
  m_dRawMax = m_ConData.m_dHighLevel;
  m_bConDataLoaded = 1;
  // A zero unit factor counts as 1 here, which avoids dividing by zero.
  const double factor = m_dUnitFactor != 0 ? m_dUnitFactor : 1.0;
  m_dDataMin = m_dRawMin / factor;
  m_dDataMax = m_dRawMax / factor;
  return true;
}

namespace {

int ShowFileTypeDialog(const std::string&) {
  qvdlg::CQVFileTypeDlg dialog(QApplication::activeWindow());
  dialog.m_nChoice = 0;
  if (dialog.DoModal() != plat::IdOk) return -1;
  return dialog.m_nChoice;
}

}  // namespace
