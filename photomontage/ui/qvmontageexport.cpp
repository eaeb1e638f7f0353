// The photomontage view's outputs: the photomontage and wireframe image exports, singly,
// for every viewpoint and in batches, and the vector output to a plot file or the printer.
#include "datadocs/viewpoint.h"
#include "datadocs/docsave.h"
#include "foundation/errors/logstream.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "foundation/ui/dibdraw.h"
#include "photomontage/data/batchexportlist.h"
#include "photomontage/data/montageexport.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/render/montagebandexport.h"
#include "photomontage/ui/qvmontageseams.h"
#include "photomontage/ui/qvmontageview.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "platform/ui/drawing/dc.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <unordered_map>
#include <vector>
#include <unistd.h>

namespace {

// The 8-bit wireframe picture: a palette of the drawn colours themselves when they fit in
// 256 entries (the wire frame's, turbines' and markers' colours come out as chosen), else
// the palette adapted to the picture's most frequent colours.
bool PictureToPaletteImage(const QImage& picture, CDIBImage& image) {
  // RGB32 holds a pixel in four bytes, so a scan line can be read as QRgb. The top byte is no part
  // of the colour and is masked off before a colour is looked up or stored.
  const QImage p = picture.convertToFormat(QImage::Format_RGB32);
  const int w = p.width(), h = p.height();
  std::unordered_map<QRgb, uint8_t> index;
  // Slots are filled in the order the colours are first met, and the slots left over stay black.
  std::vector<RGBQuad> table(256, RGBQuad{0, 0, 0, 0});
  // The map reaches 257 entries when the picture has too many colours. That size ends this outer
  // loop, since the break below leaves just the current row, and it is what the test after the
  // scan looks for.
  for (int y = 0; y < h && index.size() <= 256; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(p.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = row[x] & 0xFFFFFFu;
      if (index.count(c)) continue;
      if (index.size() == 256) {
        // The 257th colour goes in as a mark. Its index 0 reaches no pixel, because a map of this
        // size sends the picture to the adapted palette instead.
        index.emplace(c, 0);
        break;
      }
      // The entry is stored blue first: a pixel 0xFF8000 has red 255, green 128 and blue 0, and
      // becomes {0, 128, 255, 0}. The slot is the map's size before the insertion, and the next
      // line gives the colour that same number.
      table[index.size()] = {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0};
      index.emplace(c, static_cast<uint8_t>(index.size()));
    }
  }
  // With too many colours the picture goes through a 24-bit image, from which the 8-bit one is
  // made. A failure at any of the three steps gives false, and the caller reports it with the text
  // held by the image.
  if (index.size() > 256) {
    CDIBImage full;
    return full.CreateImage(24, w, h, -1) && QImageToDIB(p, full) &&
           image.CreateFrom(8, &full, true, true, true, false);
  }
  if (!image.CreateImage(8, w, h, -1, 0, 0, 0, table.data())) return false;
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(p.constScanLine(y));
    uint8_t* out = image.GetImageRow(y);
    // The lookup cannot miss: a scan that ended with 256 colours or fewer has visited the whole
    // picture, so each colour met here is already in the map.
    for (int x = 0; x < w; ++x) out[x] = index.at(row[x] & 0xFFFFFFu);
  }
  return true;
}

const char kSpecifyGeometry[] = "Please switch off the Specify Geometry check box before exporting.";

// An empty folder name leaves the current folder as it is.
void MakeCurrent(const std::string& folder) {
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// The extension is compared with its dot and in capitals, so "view.jpg" and "view.JPEG" both count
// as JPEG names.
bool IsJpegName(const std::string& path) {
  std::string ext = path.substr(ExportExtensionStart(path));
  MakeUpper(ext);
  return ext == ".JPG" || ext == ".JPEG";
}

std::string ProjectFolder() { return GetGlobalVars().GetFolder("Project"); }
std::string ModuleFolder() { return GetGlobalVars().GetFolder("Module"); }

// The part before the last folder separator, or empty.
std::string FolderPart(const std::string& path) {
  // Both kinds of separator are accepted, so "a/b\c.bmp" gives "a/b". A bare file name gives an
  // empty string, on which the callers keep the export folder they had.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The switches an export sets, put back whatever way it ends.
class ExportSwitches {
 public:
  // The values are taken at construction, so the object must be made before the export changes a
  // switch. What is assigned before that point outlives the export; what is assigned after it does
  // not.
  explicit ExportSwitches(CQvMontageView& v)
      : v_(v), render_(v.m_bRenderTurbines), outlines_(v.m_bShowTurbines), photo_(v.m_bShowPhoto),
        resolution_(v.m_bPhotoResolution), busy_(v.m_bBusy), exportRes_(v.m_dExportResolution),
        bmpRes_(v.m_dBMPRes), bmpH_(v.m_dBMPHSize), bmpV_(v.m_dBMPVSize) {}
  // Runs on whichever path the export returns. The exporting flag and the band offset are cleared
  // rather than put back, so a drawing after the export is a plain screen drawing even when the
  // loop was left early.
  ~ExportSwitches() {
    v_.m_bRenderTurbines = render_, v_.m_bShowTurbines = outlines_, v_.m_bShowPhoto = photo_;
    v_.m_bPhotoResolution = resolution_, v_.m_bBusy = busy_, v_.m_dExportResolution = exportRes_;
    v_.m_dBMPRes = bmpRes_, v_.m_dBMPHSize = bmpH_, v_.m_dBMPVSize = bmpV_;
    v_.m_bExporting = 0, v_.m_nBandOffset = 0;
    // The screen's pictures are made again at the next drawing.
    v_.m_Render.m_bReRender = true;
  }

 private:
  CQvMontageView& v_;
  int32_t render_, outlines_, photo_, resolution_, busy_;
  double exportRes_, bmpRes_, bmpH_, bmpV_;
};

// A file of its own in the current folder for a plot sent to the printer: hidden and
// named for this process as a save's temporaries are, with ".$$$", created so that it can
// never be an existing file. What a killed print left goes first.
std::string CreatePrintFile() {
  const std::string plot = plat::JoinPath(plat::CurrentFolder(), "plot");
  plat::RemoveStaleSaves(plot);
  // A name already taken fails with EEXIST and another is tried, up to 100 times. A different
  // error, such as a folder that cannot be written, would meet each name alike and ends the loop
  // at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = plat::SaveTemporaryName(plot, ".$$$");
    // O_EXCL makes the test for an existing file and the creation one step, so no other process
    // can slip a file in between. The descriptor is closed straight away, since the plot device
    // opens the file by its name.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  // An empty name tells the caller that no file could be made.
  return {};
}

// The wireframe export without a run file, and a rendered export refused while specify
// geometry is on: true when the photomontage export may go on.
bool PhotoExportMayStart(CQvMontageView& v, const char* heading) {
  // False does not mean failure alone: without a run file the wireframe export has already been
  // carried out here, and the caller has nothing more to do.
  GetLogStream(3) << heading << '\n';
  if (!v.m_bHasRunData) {
    v.ExportWireFrameBitmap();
    return false;
  }
  if (v.m_bRenderTurbines && v.UseSpecGeom) {
    plat::MessageBox(kSpecifyGeometry);
    return false;
  }
  return true;
}

// A run file opened through the document and shown with its photograph.
bool ShowRunFile(CQvMontageView& v, const std::string& path) {
  // The order matters: the document opens the run, the view takes it up in OnInitialUpdate, and
  // then the photograph named by the view's run data can be opened. If the document refuses the
  // file, the view is left untouched.
  if (!v.m_pMontageDocument || !v.m_pMontageDocument->OpenRunFile(path)) return false;
  v.OnInitialUpdate();
  if (v.m_pRunData) v.OpenPhotograph(v.m_pRunData->PhotoFile);
  return true;
}

}  // namespace

bool CQvMontageView::CanExport() const {
  // Either a run or a viewpoints file must be open, and no animation or zone editing may be under
  // way. The frame greys its export commands by this.
  return (m_bHasRunData || m_bHasViewData) && !m_bAnimating && !m_bAddingZone && !m_bZoneOpen;
}

// Returns the name for the separate label image, or an empty string when the label stays on the
// picture, which covers both a "no" and a path that is too long.
std::string CQvMontageView::AskLabelImageName(const std::string& fileName) {
  const std::string candidate = MontageLegendFileName(fileName);
  const std::string text = "Do you want the label box exported as a separate image?\n\n"
                           "If you do, it will not appear on the image and it will be saved as\n" +
                           candidate + "\n";
  // The longest name accepted has 258 characters. From 259 on, the user is told the length and no
  // name is returned.
  if (candidate.size() < 259)
    return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes ? candidate
                                                                                                : std::string();
  plat::MessageBox(text + "\nThis path is too long with a length of " + std::to_string(candidate.size()) +
                       ".\nIt will not be stored.",
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return {};
}

// Exports a group of run files one after another. Each is opened in this view in turn, so the run
// shown before is noted first and opened again at the end. Answering "no" to the question leads to
// the export of the single picture.
void CQvMontageView::OnFileExportBatch() {
  if (!PhotoExportMayStart(*this, "CQvMontageView::OnFileExportBatch()")) return;
  if (plat::MessageBox("Do you want to export a group of photomontages at once?\n\n", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) != plat::IdYes) {
    OnFileExportBitmap();
    return;
  }
  CMontageBatchExport b;
  b.width = m_dPHMHSize, b.units = m_nPHMUnits, b.content = m_nPHMRend, b.viewPhoto = m_bShowPhoto;
  b.folder = m_strExportFolder;
  // The dialog works on a copy of the settings, so cancelling it, or choosing no files, changes
  // nothing in the view.
  if (!m_pDialogs || !m_pDialogs->ExportBatch(b) || b.files.empty()) return;
  // Tested again because the content is chosen in the dialog: values below 2 render the turbines,
  // whatever the view was showing when the first check was made.
  if (b.content < 2 && UseSpecGeom) {
    plat::MessageBox(kSpecifyGeometry);
    return;
  }
  m_dPHMHSize = b.width, m_nPHMUnits = b.units, m_nPHMRend = b.content;
  const int32_t showPhoto = m_bShowPhoto;
  // The path has to be taken now, since opening the first file of the batch replaces the run it
  // belongs to.
  const std::string reopen = m_pRunData ? m_pRunData->GetPathName() : std::string();
  IQvMontageViewDocument* doc = m_pMontageDocument;
  if (doc) doc->SetModifiedFlag(false);
  for (const std::string& run : b.files) {
    // The chosen folder is used when place is 1; otherwise an empty folder is passed to the
    // naming.
    const std::string output = BatchOutputPath(run, b.place == 1 ? b.folder : std::string(), b.pattern);
    m_strLabelImageName = b.exportLabel ? BatchLegendPath(output) : std::string();
    // A run that cannot be opened is passed over and the batch goes on with the next. The same
    // goes for one whose photograph has no size, which also keeps the division below from a zero.
    if (!ShowRunFile(*this, run)) continue;
    // Set after the run is opened, so whatever the opening does to this switch does not reach the
    // picture.
    m_bShowPhoto = b.viewPhoto;
    const int32_t pw = m_pPhoto->GetWidth(), ph = m_pPhoto->GetHeight();
    if (pw <= 0 || ph <= 0) continue;
    // The width is common to the batch and the height follows each photograph's shape: a width of
    // 300 with a photograph of 6000 by 2000 pixels gives 300 / 3 = 100.
    m_dPHMVSize = m_dPHMHSize / (double(pw) / double(ph));
    m_bBusy = 1;
    // An archive that is open with no whole photograph in memory has to be read tile by tile;
    // otherwise the rows are copied from memory.
    if (m_pPhoto->IsArchiveOpen() && !m_pPhoto->GetPhoto())
      ExportTiledPhoto(output);
    else
      ExportMemoryPhoto(output);
    m_bBusy = 0;
  }
  MakeCurrent(ProjectFolder());
  if (!reopen.empty()) ShowRunFile(*this, reopen);
  // Put back after the earlier run is shown again, for the same reason as inside the loop.
  m_bShowPhoto = showPhoto;
  Invalidate();
}

// Exports the picture of the open run. The view is kept busy from before the dialog until the file
// is written, and both ways out below the dialog clear the flag again.
void CQvMontageView::OnFileExportBitmap() {
  if (!PhotoExportMayStart(*this, "CQvMontageView::OnFileExportBitmap()")) return;
  std::ostream& log = GetLogStream(3);
  m_bBusy = 1;
  MakeCurrent(ProjectFolder());
  log << "Before CQVExportQvMontageDlg : project dir : " << ProjectFolder() << '\n';
  std::string fileName;
  if (!RunExportDialog(fileName)) {
    MakeCurrent(ProjectFolder());
    m_bBusy = 0;
    return;
  }
  if (m_pPhoto->IsArchiveOpen() && !m_pPhoto->GetPhoto())
    ExportTiledPhoto(fileName);
  else
    ExportMemoryPhoto(fileName);
  m_bBusy = 0;
  Invalidate();
  if (m_pMontageDocument) m_pMontageDocument->RefreshViewpointForm();
}

// Fills the dialog from the view and takes its answers back. False means that it was cancelled or
// that the chosen content cannot be drawn; in the second case the sizes and the content have
// already been stored in the view.
bool CQvMontageView::RunExportDialog(std::string& fileName) {
  m_strExportFolder = ModuleFolder();
  CMontageImageExport e;
  e.width = m_dPHMHSize, e.height = m_dPHMVSize, e.units = m_nPHMUnits, e.content = m_nPHMRend;
  e.startFolder = m_strExportFolder;
  e.pixelWidth = m_pPhoto->GetWidth(), e.pixelHeight = m_pPhoto->GetHeight();
  e.includedAngle = ViewIncAngle;
  if (!m_pDialogs || !m_pDialogs->ExportImage(e)) return false;
  m_dPHMHSize = e.width, m_dPHMVSize = e.height, m_nPHMUnits = e.units, m_nPHMRend = e.content;
  fileName = e.file;
  m_strLabelImageName = e.exportLabel ? MontageLegendFileName(e.file) : std::string();
  // The current folder is set back to the project's, wherever the dialog left it.
  MakeCurrent(ProjectFolder());
  // The folder of the chosen file becomes the export folder, unless the name has none.
  if (const std::string folder = FolderPart(fileName); !folder.empty()) m_strExportFolder = folder;
  if (m_nPHMRend < 2 && UseSpecGeom) {
    plat::MessageBox(kSpecifyGeometry);
    return false;
  }
  return true;
}

namespace {

// The common part of both photograph exports: what is drawn and at what size, logged.
void SetUpPhotoExport(CQvMontageView& v, const std::string& fileName) {
  // The content decides what is drawn: 0 and 1 render the turbines, and from 2 on they are drawn
  // as outlines. With 0 the graphics drawn over the picture are the label alone.
  v.m_bRenderTurbines = v.m_nPHMRend < 2;
  v.m_bShowTurbines = v.m_nPHMRend >= 2;
  const int32_t W = v.m_pPhoto->GetWidth();
  v.m_dBMPHSize = v.m_dPHMHSize;
  // Pixels per unit of width: 6000 pixels over a width of 300 give 20. A width of zero or less
  // falls back to 100 and avoids the division.
  v.m_dBMPRes = v.m_dPHMHSize > 0 ? W / v.m_dPHMHSize : 100.0;
  v.m_dBMPVSize = v.m_dPHMVSize;
  v.m_dExportResolution = v.m_dBMPRes;
  // Cleared once for the whole export and not for each band, so the mark carries over from one
  // band to the next.
  v.m_bLabelImageSaved = false;
  std::ostream& log = GetLogStream(3);
  log << "File name   : " << fileName << '\n'
      << "m_dPHMHSize : " << v.m_dPHMHSize << '\n'
      << "m_dPHMVSize : " << v.m_dPHMVSize << '\n'
      << "m_nPHMUnits : " << v.m_nPHMUnits << '\n'
      << "m_nPHMRend  : " << v.m_nPHMRend << '\n'
      << "m_dBMPRes   : " << v.m_dBMPRes << '\n';
}

// The background of a hidden photograph: white, black, or the colour (0x00BBGGRR).
bool FillBackgroundBand(CDIBImage& picture, int32_t width, int32_t height, uint32_t colour) {
  // A fill of 1 is white, 0 is black and 2 takes the three bytes passed after it. The lowest byte
  // is red, so 0x00402010 is passed as 0x10, 0x20, 0x40.
  const int32_t fill = colour == 0xFFFFFF ? 1 : colour == 0 ? 0 : 2;
  return picture.CreateImage(24, width, height, fill, uint8_t(colour), uint8_t(colour >> 8),
                             uint8_t(colour >> 16));
}

}  // namespace

// Exports a photograph held whole in memory. This method supplies the bands and the step that
// prepares one; WriteBands adds the turbines and writes the file.
bool CQvMontageView::ExportMemoryPhoto(const std::string& fileName) {
  const CDIBImage* photo = m_pPhoto->GetPhoto();
  if (!photo || photo->IsNull()) {
    plat::MessageBox("Error trying to create export photo\n\n" + m_pPhoto->GetErrorText());
    return false;
  }
  // Must stand before SetUpPhotoExport, which overwrites the switches and sizes that are put back
  // at the end.
  ExportSwitches keep(*this);
  SetUpPhotoExport(*this, fileName);
  const int32_t W = photo->GetWidth(), H = photo->GetHeight();
  const bool showPhoto = m_bShowPhoto != 0;
  const uint32_t background = m_BackgroundColour;
  CMontageBandExport e;
  e.m_nWidth = W, e.m_nHeight = H;
  // Bands of the photograph, so the turbines go in on every core.
  e.m_Bands = EvenExportBands(H, 512);
  e.m_nThreads = m_nExportThreads;
  const bool labelOnly = m_nPHMRend == 0;
  // Makes one band: the photograph's rows or the plain background, then the graphics on top. It
  // refers to locals of this method, which is sound because WriteBands finishes with it before the
  // method returns. A failure is passed back as text and not shown here.
  e.m_Prepare = [&](size_t k, CDIBImage& picture, std::string& error) {
    const CMontageExportBand& b = e.m_Bands[k];
    bool made;
    if (showPhoto) {
      made = picture.CreateImage(24, W, b.height, 1);
      // Row y of the band is row offset + y of the photograph, so row 0 of a band at offset 512 is
      // photograph row 512. Three bytes a pixel are copied and any padding at a row's end is left
      // alone. A picture that could not be made is not touched.
      for (int32_t y = 0; made && y < b.height; ++y)
        std::copy_n(photo->GetImageRow(b.offset + y), 3 * size_t(W), picture.GetImageRow(y));
    } else {
      made = FillBackgroundBand(picture, W, b.height, background);
    }
    if (!made) {
      error = "Error trying to create export photo\n\n" + picture.GetErrorMessage();
      return false;
    }
    ExportGraphics(picture, b.offset, labelOnly);
    return true;
  };
  return WriteBands(e, fileName, W, H);
}

// Exports a photograph that is kept as an archive of tiles, without loading it whole. It differs
// from the export from memory in its bands, which follow the archive, and in how a band gets its
// pixels.
bool CQvMontageView::ExportTiledPhoto(const std::string& fileName) {
  int32_t levels = 0, columns = 0, rows = 0;
  m_pPhoto->GetArchiveInfo(levels, columns, rows);
  if (levels == 0 || columns == 0 || rows == 0) {
    plat::MessageBox("Error archive does not exist.");
    return false;
  }
  ExportSwitches keep(*this);
  SetUpPhotoExport(*this, fileName);
  m_bPhotoResolution = 1;
  m_nZoomLevel = 1;
  const int32_t W = m_pPhoto->GetWidth(), H = m_pPhoto->GetHeight();
  const bool showPhoto = m_bShowPhoto != 0;
  const uint32_t background = m_BackgroundColour;
  CMontageBandExport e;
  e.m_nWidth = W, e.m_nHeight = H;
  // The bands must stay in this order and number, because the index of a band is also the one
  // passed to CopyArchiveBand.
  e.m_Bands = ArchiveExportBands(*m_pPhoto);
  e.m_nThreads = m_nExportThreads;
  const bool labelOnly = m_nPHMRend == 0;
  std::ostream& log = GetLogStream(3);
  e.m_Prepare = [&](size_t k, CDIBImage& picture, std::string& error) {
    const CMontageExportBand& b = e.m_Bands[k];
    bool made;
    if (showPhoto) {
      // The band's tiles cover every pixel: nothing to fill first.
      made = picture.CreateImage(24, W, b.height, -1) && m_pPhoto->CopyArchiveBand(picture, int32_t(k), e.m_nThreads);
      log << "dib.CreateImage() using photo, band " << k + 1 << ", width " << W << ", height " << b.height << '\n';
    } else {
      made = FillBackgroundBand(picture, W, b.height, background);
      log << "dib.CreateImage() no photo, band " << k + 1 << ", width " << W << ", height " << b.height << '\n';
    }
    if (!made) {
      error = "Error trying to create export photo\n\n" + picture.GetErrorMessage();
      return false;
    }
    ExportGraphics(picture, b.offset, labelOnly);
    return true;
  };
  const bool ok = WriteBands(e, fileName, W, H);
  SetPhotoScrollSizes();
  return ok;
}

// The last stage shared by both photograph exports. It expects the bands and the preparing step to
// be set, and the turbine switch to be as SetUpPhotoExport left it.
bool CQvMontageView::WriteBands(CMontageBandExport& e, const std::string& fileName, int32_t W, int32_t H) {
  // The turbines are rendered at the photograph's full size, then composited band by band.
  const int32_t turbines = static_cast<int32_t>(m_Turbines.size());
  if (m_bRenderTurbines && turbines > 0) {
    m_Render.m_nPhotoWidth = W, m_Render.m_nPhotoHeight = H;
    m_Render.RenderTurbines(nullptr);
    // The switch is tested a second time because a rendering that turns it off must not be
    // followed by compositing.
    if (m_bRenderTurbines)
      e.m_Composite = [this, &e, turbines, W, H](size_t k, CDIBImage& picture, int32_t left, int32_t right) {
        const CMontageExportBand& b = e.m_Bands[k];
        // The bounds are inclusive, hence W - 1 and upper - 1: a band with lower 512 and upper
        // 1024 covers 512 to 1023. The left and right limits come from the writer, which may ask
        // for part of the width.
        m_Render.CompositeTurbines(picture, turbines, 0, b.lower, W - 1, b.upper - 1, W, H, left, right);
      };
    e.m_Cuts = m_Render.TurbineFreeCuts(turbines, W);
  }
  GetLogStream(3) << "Saving file : " << fileName << '\n';
  std::string error;
  if (!e.Write(fileName, error)) {
    plat::MessageBox(error.empty() ? "Error trying to create export photo" : error);
    return false;
  }
  return true;
}

// Draws the view's graphics over one band of the picture. The drawing is laid out for the whole
// photograph and moved up by the band's offset, so something at row 600 lands on row 88 of the
// band at offset 512.
void CQvMontageView::ExportGraphics(CDIBImage& image, int32_t bandOffset, bool labelOnly) {
  std::ostream& log = GetLogStream(3);
  log << "CQvMontageView::ExportGraphics()\n";
  QImage picture = DIBToQImage(image);
  {
    // The inner block ends the painter before the picture is converted back.
    QPainter painter(&picture);
    plat::DC dc(&painter, 96, 96);
    log << "dcMem.CreateCompatibleDC()\n(HBITMAP)::SelectObject()\n";
    const int32_t W = m_pPhoto->GetWidth() > 0 ? m_pPhoto->GetWidth() : image.GetWidth();
    const int32_t H = m_pPhoto->GetHeight() > 0 ? m_pPhoto->GetHeight() : image.GetHeight();
    m_bExporting = 1, m_nBandOffset = bandOffset;
    dc.SetBkMode(plat::TRANSPARENT);
    SetWholePictureWindow(dc, W, H);
    dc.Map().OffsetViewportOrg(0, -bandOffset);
    // The view draws nothing while it is busy, and the exports raise that flag, so it is lowered
    // for the drawing and then put back.
    const int32_t busy = m_bBusy;
    m_bBusy = 0;
    if (labelOnly) {
      DrawLabel(dc);
      log << "DrawLabel()\n";
    } else {
      DrawContent(dc, W, H, true);
      log << "OnDraw()\n";
    }
    m_bBusy = busy;
    // The frame of an export, when the borders ask for one.
    const int32_t mask = m_bHasRunData && m_bPhotoMode ? m_nPhotoBorderMask : m_nWireBorderMask;
    if (mask & 2) {
      // The border width is taken in hundredths of the export's unit: a width of 50 at 20 pixels a
      // unit is 50 * 20 / 100 = 10 pixels. At least one pixel is drawn.
      const int32_t px = std::max(1, static_cast<int32_t>(m_nBorderWidth * m_dExportResolution / 100.0 + 0.5));
      // The frame is placed in pixels of the band, so the drawing's mapping is dropped and the
      // band's offset is applied by hand.
      painter.resetTransform();
      painter.setPen(Qt::NoPen);
      const uint32_t border = m_Display.Border;
      painter.setBrush(QColor(uint8_t(border), uint8_t(border >> 8), uint8_t(border >> 16)));
      // The four sides belong to the whole picture. In the band at offset 512 the top side starts
      // at row -512 and is clipped away, so the sides of neighbouring bands join up.
      const int top = -bandOffset;
      painter.drawRect(0, top, W, px);
      painter.drawRect(0, top + H - px, W, px);
      painter.drawRect(0, top, px, H);
      painter.drawRect(W - px, top, px, H);
    }
    log << "Draw completed\n";
    m_bExporting = 0, m_nBandOffset = 0;
  }
  QImageToDIB(picture, image);
  log << "::SelectObject()\n";
}

// Exports the wireframe as an 8-bit picture, for the current viewpoint or for each viewpoint of
// the file. Every picture is drawn whole, without bands, and a failure stops those that remain.
void CQvMontageView::ExportWireFrameBitmap() {
  std::ostream& log = GetLogStream(3);
  log << "CQvMontageView::ExportWireFrameBitmap()\n";
  MakeCurrent(m_strExportFolder.empty() ? ModuleFolder() : m_strExportFolder);
  log << "Before CQVExportWireDlg()\n";
  CMontageWireExport w;
  w.resolution = m_dBMPRes, w.width = m_dBMPHSize, w.height = m_dBMPVSize;
  w.aspect = m_bBMPAspect, w.units = m_nBMPUnits, w.resUnits = m_nBMPResUnits;
  const plat::Rect client = GetClientRect();
  w.clientWidth = client.Width(), w.clientHeight = client.Height();
  bool ok = m_pDialogs && m_pDialogs->ExportWire(w);
  // A JPEG name brings the dialog back with the answers already given, until another format is
  // chosen or the dialog is cancelled.
  while (ok && IsJpegName(w.file)) {
    plat::MessageBox("JPEG file format cannot be used (output is 8-bit 256 colour).\n\n"
                     "Please choose another image file format.",
                     {}, plat::Buttons::Ok, plat::Icon::Information);
    ok = m_pDialogs->ExportWire(w);
  }
  MakeCurrent(ProjectFolder());
  if (!ok) return;
  // These are stored before ExportSwitches is made below, so the sizes chosen in the dialog remain
  // for the next export.
  m_dBMPRes = w.resolution, m_dBMPHSize = w.width, m_dBMPVSize = w.height;
  m_bBMPAspect = w.aspect, m_nBMPUnits = w.units, m_nBMPResUnits = w.resUnits;
  m_nBandOffset = 0;
  const std::string fileName = w.file;
  log << "After   qvdlg::CQVExportMapDlg : project dir : " << ProjectFolder() << '\n'
      << "File name      : " << fileName << '\n'
      << "m_dBMPHSize    : " << m_dBMPHSize << '\n'
      << "m_dBMPVSize    : " << m_dBMPVSize << '\n'
      << "m_bBMPAspect   : " << m_bBMPAspect << '\n'
      << "m_nBMPResUnits : " << m_nBMPResUnits << '\n'
      << "m_nBMPUnits    : " << m_nBMPUnits << '\n'
      << "m_dBMPRes      : " << m_dBMPRes << '\n';
  // Pixels are resolution times size, rounded to the nearest: 118.11 * 29.7 = 3507.87 gives 3508.
  const int32_t width = static_cast<int32_t>(m_dBMPRes * m_dBMPHSize + 0.5);
  const int32_t height = static_cast<int32_t>(m_dBMPRes * m_dBMPVSize + 0.5);
  log << "width          : " << width << '\n' << "height         : " << height << '\n';
  m_strLabelImageName = AskLabelImageName(fileName);
  CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  const bool all = wire && wire->GetViewpointCount() > 1 &&
                   plat::MessageBox("Do you want to export all the viewpoints in the file at once?\n\n"
                                    "If you do, each file name will have the viewpoint identifier number appended.",
                                    {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  ExportSwitches keep(*this);
  // The tile switch belongs to the photograph and not to the view, so ExportSwitches does not
  // cover it. It is put back after the loop, which the breaks reach too.
  const int32_t tiles = m_pPhoto->m_useTiles;
  m_pPhoto->m_useTiles = 0;
  m_bExporting = 1;
  m_dExportResolution = m_dBMPRes;
  const int32_t current = wire ? wire->GetCurrentIndex() : 0;
  const int32_t count = all ? wire->GetViewpointCount() : 1;
  const std::string label = m_strLabelImageName;
  for (int32_t i = 1; i <= count; ++i) {
    std::string name = fileName;
    // Starts again from the name the user agreed to, because the pass before may have put its own
    // viewpoint's number into it.
    m_strLabelImageName = label;
    m_bLabelImageSaved = false;
    if (all) {
      // Viewpoints are numbered from 1. When a selection callback is set it does the whole change;
      // otherwise the data are switched and the view is updated here.
      if (m_SelectViewpoint) {
        m_SelectViewpoint(i);
      } else {
        wire->SelectViewpoint(i);
        OnUpdate(nullptr, 0, nullptr);
      }
      // The file name carries the viewpoint's own identifier, which need not be its place in the
      // list. The place serves when there is no current viewpoint.
      const int32_t ident = wire->GetCurrentViewpoint() ? wire->GetCurrentViewpoint()->Ident : i;
      name = ViewpointExportName(fileName, ident);
      if (!label.empty()) m_strLabelImageName = ViewpointLabelName(label, ident);
    }
    QImage picture(width, height, QImage::Format_RGB32);
    CDIBImage image;
    // Asking for both images first means that a size too large for memory is reported before
    // anything is drawn. PictureToPaletteImage makes the 8-bit image anew with its palette.
    if (picture.isNull() || !image.CreateImage(8, width, height, 1)) {
      plat::MessageBox("Error trying to create image file\n\n" + image.GetErrorMessage());
      log << "dib.CreateImage() unsuccessful\n";
      break;
    }
    log << "dib.CreateImage() successful\n";
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      plat::DC dc(&painter, 96, 96);
      log << "(HBITMAP)::SelectObject()\n";
      dc.SetBkMode(plat::TRANSPARENT);
      m_bExporting = 1;
      SetWholePictureWindow(dc, width, height);
      log << "Before OnDraw()\n";
      DrawContent(dc, width, height, false);
      log << "After  OnDraw()\n";
    }
    log << "::SelectObject()\n";
    if (!PictureToPaletteImage(picture, image)) {
      plat::MessageBox("Error trying to create image file\n\n" + image.GetErrorMessage());
      break;
    }
    log << "Saving file : " << name << '\n';
    if (!image.SaveDIB(name)) {
      plat::MessageBox(image.GetErrorMessage());
      break;
    }
  }
  m_strLabelImageName = label;
  m_pPhoto->m_useTiles = tiles;
  // Goes back to the viewpoint that was current before the loop, also when the loop was broken
  // off. An index of 0 means there was none.
  if (all && current > 0) {
    if (m_SelectViewpoint)
      m_SelectViewpoint(current);
    else {
      wire->SelectViewpoint(current);
      OnUpdate(nullptr, 0, nullptr);
    }
  }
  if (const std::string folder = FolderPart(fileName); !folder.empty()) m_strExportFolder = folder;
  Invalidate();
}

// ---------------------------------------------------------------- vector output

void CQvMontageView::OnVectorExport(int32_t kind) {
  // Kind 3 is SVG and the rest go to the HP-GL device. Both are members of the view and share the
  // base class used from here on.
  CGDevice& device = kind == 3 ? static_cast<CGDevice&>(m_DeviceSVG) : static_cast<CGDevice&>(m_DeviceHPGL);
  PreparePrintSettings();
  MakeCurrent(m_strExportFolder.empty() ? ModuleFolder() : m_strExportFolder);
  CQvMontageDisplaySettings& d = m_Display;
  CMontageVectorOutput v;
  v.kind = kind;
  v.path = m_strVectorFile;
  v.orientation = m_nVectorOrientation;
  v.format = d.FileType;
  v.hAdjust = d.HorzAdjust, v.vAdjust = d.VertAdjust, v.ratio = d.PropSize;
  v.wireLW = d.WFrameLW, v.turbineLW = d.TurbineLW, v.markerLW = d.MarkerLW;
  v.solidFill = d.DeviceTurbineFill, v.directPrint = d.DirectPrint;
  v.pageIndex = 0;
  // Finds the dialog's entry for the stored paper code. Entry 0 stands for the paper of the page
  // set-up and is kept when no code is stored or the code is not in the table.
  for (int32_t i = 1; i < 15; ++i)
    if (d.PageSize != 0 && CGDevice::kPaperCodes[i] == d.PageSize) v.pageIndex = i;
  if (!m_pDialogs || !m_pDialogs->VectorOutput(v)) {
    MakeCurrent(ProjectFolder());
    return;
  }
  m_strVectorFile = v.path;
  m_nVectorOrientation = v.orientation;
  d.FileType = v.format;
  d.HorzAdjust = v.hAdjust, d.VertAdjust = v.vAdjust, d.PropSize = v.ratio;
  d.WFrameLW = v.wireLW, d.TurbineLW = v.turbineLW, d.MarkerLW = v.markerLW;
  d.DeviceTurbineFill = v.solidFill;
  // SVG and plain HP-GL are never sent straight to the printer.
  d.DirectPrint = kind == 2 && v.format == 0 ? v.directPrint : 0;
  // Held to the table's 15 entries, as it is used as an index below.
  const int32_t pageIndex = std::clamp(v.pageIndex, 0, 14);
  std::string output;
  if (d.DirectPrint) {
    output = CreatePrintFile();
    if (output.empty()) {
      plat::MessageBox("Unable to create the temporary plot file in\n" + plat::CurrentFolder());
      MakeCurrent(ProjectFolder());
      return;
    }
  } else {
    output = v.path;
    if (const std::string folder = FolderPart(output); !folder.empty()) m_strExportFolder = folder;
  }
  const int32_t paper = pageIndex == 0 ? m_nPaperSize : CGDevice::kPaperCodes[pageIndex];
  // The dialog counts the formats from 0 and the device from 1.
  if (kind == 2) m_DeviceHPGL.m_nFormat = v.format + 1;
  device.m_dHorzAdjust = v.hAdjust, device.m_dVertAdjust = v.vAdjust;
  // Removes the temporary file of a direct print and leaves a file the user named alone. It may be
  // called more than once, since a file already gone is passed over.
  auto dropPrintFile = [&] {
    if (d.DirectPrint && plat::PathExists(output)) plat::RemoveFile(output);
  };
  // Success is exactly 1. On failure the temporary file is removed and the current folder put back
  // before leaving.
  if (device.OpenFile(output) != 1) {
    ShowErrorNumber(device.GetFileError(), output, "CQvMontageView::OnVectorExport()");
    dropPrintFile();
    MakeCurrent(ProjectFolder());
    return;
  }
  device.SetPage(13, v.orientation, paper, 0, 0);
  // The page margins in centimetres (held in inches when the page set-up says so).
  const double unit = m_nMarginUnits == 0 ? 2.54 : 1.0;
  // With m_nMarginUnits at 0 a margin of 0.5 becomes 0.5 * 2.54 = 1.27. The margins must be in
  // place before UpdatePage, and the page before the header is written.
  device.m_dMarginBottom = m_fMarginBottom * unit, device.m_dMarginLeft = m_fMarginLeft * unit;
  device.m_dMarginRight = m_fMarginRight * unit, device.m_dMarginTop = m_fMarginTop * unit;
  device.UpdatePage();
  device.WriteHeader();
  device.SetPenWidth(1);
  // Splits a colour whose lowest byte is red into the three parts the device takes.
  auto pen = [&device](int32_t n, uint32_t c) {
    device.SetPenColour(n, int32_t(c & 0xFF), int32_t((c >> 8) & 0xFF), int32_t((c >> 16) & 0xFF));
  };
  pen(0, 0xFFFFFF);
  pen(1, 0);
  pen(2, WireFrame);
  pen(3, TurbinePen);
  pen(4, TurbSelected);
  pen(5, m_LocatorColour);
  pen(6, Marker);
  pen(7, m_Display.Border);
  // Pens 8 to 15 carry the eight class colours. The wind farms follow from 16, so the first farm
  // has pen 16 and those beyond pen 255 get none.
  for (int32_t c = 0; c < 8; ++c) pen(8 + c, m_Classes[c].pen);
  if (const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr)
    for (size_t k = 0; k < wire->m_Farms.size() && 16 + k < 256; ++k) pen(16 + int32_t(k), wire->m_Farms[k].ColourTurbine);
  device.SelectPen(1);
  // A ratio of zero or less keeps the device's own.
  if (v.ratio > 0) device.m_dPropRatio = v.ratio;
  // The plot's labels in the identifier font.
  CDeviceFont font{device.m_dFontSize, device.m_nWeight, device.m_nStyle, device.m_nDecoration, device.m_nFamily};
  DeviceFontFromIdentifier(m_Display.IdentFont, font);
  device.m_dFontSize = font.size, device.m_nWeight = font.weight, device.m_nStyle = font.style;
  device.m_nDecoration = font.decoration, device.m_nFamily = font.family;
  device.m_bFontChanged = 1;
  if (pageIndex == 0) d.PageSize = 0;
  else d.PageSize = paper;
  // The drawing mirrored into the device now, as the window draws it; its end closes the
  // plot (and sends a printer's file).
  m_bDirectPrint = d.DirectPrint;
  // The plot's pens, widths and turbine fill, as the dialog left them.
  WFrameLW = d.WFrameLW, TurbineLW = d.TurbineLW, DeviceTurbineFill = d.DeviceTurbineFill;
  SetActiveDevice(&device);
  // The window's shape: the photograph's, else the client's (a default page's shape
  // before the window is shown).
  int32_t w = m_pPhoto->GetWidth(), h = m_pPhoto->GetHeight();
  if (!m_bPhotoMode || w <= 0 || h <= 0) {
    const plat::Rect client = GetClientRect();
    w = client.Width() > 0 ? client.Width() : 1024, h = client.Height() > 0 ? client.Height() : 768;
  }
  // The picture gives the painter a surface to draw on and is then dropped. What counts is the
  // copy of the drawing that goes to the active device.
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    plat::DC dc(&painter, 96, 96);
    dc.SetBkMode(plat::TRANSPARENT);
    SetWholePictureWindow(dc, w, h);
    DrawContent(dc, w, h, m_bPhotoResolution != 0);
  }
  if (device.IsOpen()) {
    // Nothing was drawn (the view is busy or empty): the plot ends as it is.
    device.Close();
    dropPrintFile();
  }
  // From here on the window's drawings are no longer copied to the device.
  SetActiveDevice(nullptr);
  m_bDirectPrint = 0;
  dropPrintFile();
  MakeCurrent(ProjectFolder());
  Invalidate();
}
