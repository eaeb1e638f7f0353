/*
 * Writes and reads the header block of a data file, ten keyed fields between an opening and a
 * closing tag. Input asks for the fields in the order Output writes them, so a change to one needs
 * the same change in the other. Output also updates the object: it stamps the revision time, fills
 * in a missing creation time and raises the version. An Access of 0 makes the overwrite check ask
 * the user first.
 */
#include "foundation/files/dataheader.h"

#include "foundation/files/datastream.h"
#include "foundation/time.h"
#include "platform/messagebox.h"

namespace {

// The casts keep the 16 bits, so 65535 from the reader is stored as -1. The field changes only
// when the read succeeds.
bool ReadShort(CDataStream& ds, const char* key, int16_t& field) {
  uint16_t v = static_cast<uint16_t>(field);
  if (!ds.ReadUShort(key, v, qvfile::FieldKind::code)) return false;
  field = static_cast<int16_t>(v);
  return true;
}

// Reads into a local text first, so a failed read leaves the field as it was.
bool ReadText(CDataStream& ds, const char* key, std::string& field) {
  std::string v;
  if (!ds.InputString(key, v)) return false;
  field = v;
  return true;
}

}  // namespace

CDataHeader::CDataHeader() { Clear(); }

CDataHeader::~CDataHeader() = default;

void CDataHeader::Clear() {
  Title.clear();
  Author.clear();
  Comment.clear();
  DateCreated.clear();
  TimeCreated.clear();
  DateRevised.clear();
  TimeRevised.clear();
  Version = 0;
  // Not 0, so a cleared header is overwritten without a question.
  Access = 1;
  Format = 1;
}

bool CDataHeader::Output(CDataStream& ds) {
  qvutil::Time now;
  DateRevised = now.Format("%d-%b-%Y");
  TimeRevised = now.Format("%H:%M:%S");
  ds.OutputTag("[HEADER]");
  ds.OutputKey("Title", Title);
  ds.OutputKey("Author", Author);
  ds.OutputKey("Comment", Comment);
  // The first save gives both stamps the same moment; later saves keep the creation stamp. Only
  // the date is tested, and the time is replaced along with it.
  if (DateCreated.empty()) {
    DateCreated = DateRevised;
    TimeCreated = TimeRevised;
  }
  ds.OutputKey("DateCreated", DateCreated);
  ds.OutputKey("TimeCreated", TimeCreated);
  ds.OutputKey("DateRevised", DateRevised);
  ds.OutputKey("TimeRevised", TimeRevised);
  // Raised before it is written, so a cleared header is saved as version 1.
  ++Version;
  ds.OutputInt("Version", "%hd", Version);
  ds.OutputInt("Access", "%hd", Access);
  ds.OutputInt("Format", "%hd", Format);
  ds.OutputTag("[ENDHEADER]");
  return true;
}

bool CDataHeader::Input(CDataStream& ds) {
  // Stops at the first failure; fields read before it keep their new values.
  return ds.InputTag("[HEADER]") && InputFields(ds) && ds.InputTag("[ENDHEADER]");
}

bool CDataHeader::InputFields(CDataStream& ds) {
  return ReadText(ds, "Title", Title) && ReadText(ds, "Author", Author) &&
         ReadText(ds, "Comment", Comment) && ReadText(ds, "DateCreated", DateCreated) &&
         ReadText(ds, "TimeCreated", TimeCreated) && ReadText(ds, "DateRevised", DateRevised) &&
         ReadText(ds, "TimeRevised", TimeRevised) && ReadShort(ds, "Version", Version) &&
         ReadShort(ds, "Access", Access) && ReadShort(ds, "Format", Format);
}

bool CDataHeader::ConfirmOverwrite(const std::string& path) {
  return ConfirmReadOnlyOverwrite(path);
}

bool CDataHeader::ConfirmReadOnlyOverwrite(const std::string& path) {
  if (Access != 0) return true;
  std::string text = "The file ";
  if (!path.empty()) text += path + "\n";
  text += "is flagged as READ-ONLY.\n\n";
  text += "Please confirm that you wish to overwrite the file.\n\n";
  text += "It will remain set as READ-ONLY unless changed\n";
  text += "by using the file information menu item\n\n";
  text += "Overwrite?";
  // Any answer but Yes refuses. Access is left alone, so the next overwrite asks again.
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Exclamation) == plat::IdYes;
}
