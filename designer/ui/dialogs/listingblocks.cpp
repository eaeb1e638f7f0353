/*
 * Writes header and noise-setting blocks into a list view line by line, and handles the questions
 * and folder changes around an export. The writing itself is left to the caller's function, which
 * gets the chosen path and the tab choice.
 */
#include "designer/ui/dialogs/listingblocks.h"

#include "designer/noise/noisesettingslisting.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvnoisedata.h"
#include "foundation/files/dataheader.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listview.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>

using qvdd::Fmt;

void OutputFileInfoLines(CListView& v, plat::DC* dc, const CDataHeader& h) {
  v.OutputLine(dc, "Created                   : " + h.GetCreatedText());
  v.OutputLine(dc, "Revised                   : " + h.GetRevisedText());
  v.OutputLine(dc, Fmt("Revision                  : %ld", long(h.Version)));
  v.OutputWrappedText(dc, h.Title, "Title                     : ", "                          : ");
  v.OutputLine(dc, "Author                    : " + h.Author);
  v.OutputWrappedText(dc, h.Comment,
                      "Comment                   : ", "                          : ");
}

void OutputNoiseSettings(CListView& v, plat::DC* dc, const CQVNoiseData& d) {
  for (const std::string& line : NoiseSettingsLines(d)) v.OutputLine(dc, line);
}

// An empty text still counts as one line, for its label: an empty title with a three-line comment
// gives 4. Keep this in step with OutputFileInfoLines.
int32_t HeaderTextLines(const CDataHeader& h) {
  return std::max(1, CountTextLines(h.Title)) + std::max(1, CountTextLines(h.Comment));
}

bool ExportListing(const std::string& defaultName, const std::string& folder,
                   const std::string& filter,
                   const std::function<bool(const std::string&, bool)>& write) {
  const bool tabs = plat::MessageBox(
                        "Do you want tab delimited text exported?\n\n"
                        "(The default export format is space delimited)",
                        {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialName = defaultName;
  // Without a folder the dialog starts in the current one, which is then left unchanged up to this
  // point.
  request.initialFolder = folder.empty() ? plat::CurrentFolder() : folder;
  request.filter = filter;
  request.mustExist = false;
  request.confirmOverwrite = true;
  bool written = false;
  // Cancelling skips the write and leaves written false, but the project folder is still made
  // current below.
  if (const auto path = plat::ChooseFile(request)) written = write(*path, tabs);
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
  return written;
}

std::string ListingFileName(const std::string& path, const char* ext) {
  std::string name = plat::FileNamePart(path);
  if (name.empty()) return name;
  // Only the last extension goes: "site.v2.txt" with ".WLX" becomes "site.v2.WLX". A name without
  // a dot just gets ext added.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name + ext;
}
