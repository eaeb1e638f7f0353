/*
 * Validates the entries of the energy-yield pages and reads the layout data they depend on,
 * without opening windows of its own. Page values come in as plain structs, and questions to the
 * user go out through callbacks. The layout readers share one quiet opening step and then look up
 * the layout's named sections for turbines, houses or anemometers. Anemometers read from a layout
 * are the input for reconciling the roses, which are paired with them by index. No state is kept
 * between calls, so a later check does not know whether an earlier one passed.
 */
#include "optimisation/yieldpages/qvyieldpagechecks.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "foundation/files/pathutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <new>

namespace {

CQvYieldPageProblem Problem(const std::string& text, int control) { return {text, control}; }

// With no project folder the name is used as typed; otherwise MakeFullPath joins the two, and
// length and existence are tested on that result.
std::string Full(const std::string& projectFolder, const std::string& file) {
  return projectFolder.empty() ? file : MakeFullPath(projectFolder, file);
}

const char kTooLong[] = "The full file path must be less than 260 characters long:\n\n";

// Brings a path to one form so that two spellings of a folder compare equal as strings. On a
// system with / separators and no links involved, /Data/Proj/ becomes /data/proj.
std::string Resolved(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  // With the error code given, a path that cannot be resolved does not throw; the text with its
  // separators replaced is used instead.
  std::error_code ec;
  std::string out = std::filesystem::weakly_canonical(std::filesystem::path(path), ec).string();
  if (ec) out = path;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  // The cast matters: tolower is undefined for a negative char other than EOF, which bytes outside
  // ASCII can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Number(float v) {
  char buf[32];
  // Six significant digits hide the float's rounding, so the bound 0.01f is shown as 0.01 and not
  // as 0.00999999977.
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  return buf;
}

// The class library's wording of a range refusal.
CQvYieldPageProblem OutOfRange(float v, float lo, float hi, int control) {
  // Both bounds are allowed. Testing for inside the range, not outside it, also refuses a NaN,
  // since it fails both comparisons.
  if (v >= lo && v <= hi) return {};
  return Problem("Please enter a number between " + Number(lo) + " and " + Number(hi) + ".",
                 control);
}
CQvYieldPageProblem OutOfRange(int32_t v, int32_t lo, int32_t hi, int control) {
  if (v >= lo && v <= hi) return {};
  return Problem("Please enter an integer between " + std::to_string(lo) + " and " +
                     std::to_string(hi) + ".",
                 control);
}

}  // namespace

// The path is not joined to the project folder here, so a relative name is not looked up below it.
// With project /p, the files /p/a and /p/sub/a pass, while /p/sub/deep/a fails because neither its
// folder nor that folder's parent is /p.
bool IsInOrDirectlyBelowProject(const std::string& projectFolder, const std::string& path) {
  if (projectFolder.empty()) return false;
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  const std::string project = Resolved(projectFolder);
  const std::filesystem::path folder = std::filesystem::path(Resolved(p)).parent_path();
  return folder.string() == project || folder.parent_path().string() == project;
}

CQvYieldPageProblem CheckYieldFileEntries(CQVProject* project, const std::string& projectFolder,
                                          const CQvYieldFileValues& v, int defaultSet,
                                          int32_t* anemometers) {
  // The flow file is tested only when wind flow data is wanted; with the box checked, whatever
  // name is still in the entry is ignored.
  if (!v.NoZedeRazo) {
    if (v.FlowFile.empty()) return Problem("Specify a wind flow file or check the box", 3715);
    const std::string full = Full(projectFolder, v.FlowFile);
    // The terminating null takes the 260th place, so 259 characters pass and 260 are refused. The
    // length is tested before the lookup so that a path too long gets its own message instead of
    // being reported as not found.
    if (full.size() > 259) return Problem(kTooLong + full, 3715);
    if (!plat::FindExisting(full))
      return Problem("Could not find wind flow file\n\n" + v.FlowFile, 3715);
  }
  // A non-zero defaultSet ends the checks here: the layout and turbine entries are not looked at
  // and *anemometers keeps its old value.
  if (defaultSet) return {};
  if (v.LayoutFile.empty()) return Problem("A layout file must be specified", 3711);
  const std::string layoutFull = Full(projectFolder, v.LayoutFile);
  if (layoutFull.size() > 259) return Problem(kTooLong + layoutFull, 3711);
  const auto found = plat::FindExisting(layoutFull);
  if (!found) return Problem("Could not find layout file\n\n" + v.LayoutFile, 3711);
  CQVLayout layout(project);
  layout.m_bProjectCheck = false;
  // Declared outside the block so that the result outlives the message guard, which must be gone
  // again before the checks go on.
  bool opened;
  {
    plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
    opened = layout.OnOpenDocument(*found);
  }
  if (!opened) return Problem("Error reading layout file\n\n" + v.LayoutFile, 3711);
  CLayout* group = layout.FindLayout("ANEMOMETERS");
  // A layout without the section counts as having no anemometers, the same as an empty section.
  const int32_t count = group ? group->GetCount() : 0;
  // Stored before the zero test, so the caller gets the 0 together with the refusal. Refusals
  // further up leave it unwritten.
  if (anemometers) *anemometers = count;
  if (count == 0)
    return Problem(
        "There are no anemometer locations specified in the layout."
        "\n\nSelect a new layout file or edit the layout.",
        3711);
  if (v.UseTurbineFile && v.TurbineFile.empty())
    return Problem("Specify a wind turbine file or un-check the box", 3717);
  // A turbine file named while its box is unchecked still has its length tested, but it need not
  // exist.
  if (!v.TurbineFile.empty()) {
    const std::string full = Full(projectFolder, v.TurbineFile);
    if (full.size() > 259) return Problem(kTooLong + full, 3717);
    if (v.UseTurbineFile && !plat::FindExisting(full))
      return Problem("Could not find turbine file\n\n" + v.TurbineFile, 3717);
  }
  return {};
}

CQvYieldPageProblem CheckRoseEntry(const std::string& projectFolder, int32_t use,
                                   const std::string& file, bool stepping) {
  if (use && file.empty())
    return Problem(stepping ? "A stepping file must be specified or use switched off"
                            : "A wind rose file must be specified or use switched off",
                   3968);
  // Applies to a rose not in use as well: switching use off excuses an empty name, not a name that
  // cannot be found.
  if (!file.empty() && !plat::FindExisting(Full(projectFolder, file)))
    return Problem(
        (stepping ? "Could not find stepping file\n\n" : "Could not find wind rose file\n\n") + file,
        3968);
  return {};
}

// Roses are handled in order and changed in place. A refusal stops the loop, so unused roses
// before it already have their confidence cleared while those after it are untouched.
CQvYieldRoseProblem CheckRoseSelection(std::vector<CQvYieldRose>* roses, bool stepping,
                                       const std::function<bool(const std::string&)>& askLowConfidence,
                                       const std::function<bool(const std::string&)>& askUnused) {
  double sum = 0.0;
  int used = 0;
  for (size_t i = 0; i < roses->size(); ++i) {
    CQvYieldRose& r = (*roses)[i];
    const int rose = static_cast<int>(i);
    if (!r.Use) {
      // Cleared before the question is asked, so it stays 0 even when the user answers no.
      r.Confidence = 0.0;
      if (askUnused && !r.File.empty()) {
        const std::string question =
            "A wind rose is specified as not used.\n\nSelect Yes to continue if this is intended.";
        if (!askUnused(question)) return {question, rose, true};
      }
      continue;
    }
    if (r.File.empty()) return {"A location to be used does not have a file name.", rose};
    // Exactly 0 is refused outright; 4.9 raises the question below, and 5 passes without one.
    if (r.Confidence == 0.0) return {"A location to be used has a confidence level of 0.\n\n", rose};
    if (r.Confidence < 5.0) {
      const std::string question =
          "A location to be used has a confidence level < 5%.\n\n"
          "Select Yes to continue if this is intended.";
      // Refused without a message of ours: the question was the message.
      if (!askLowConfidence || !askLowConfidence(question)) return {question, rose, true};
    }
    sum += r.Confidence;
    ++used;
  }
  if (used == 0) return {"None of the locations has been selected for use.", -1};
  // Reached with small values only after their questions were accepted: 0.3 and 0.4 add up to 0.7
  // and are refused, 0.5 and 0.5 make 1 and pass.
  if (sum < 1.0) return {"Total confidence level is < 1%. Please edit confidence levels.", -1};
  if (stepping && used >= 2)
    return {"Only one anemometer location can be used for a stepping run.", -1};
  return {};
}

// Each result converts to true when it carries a message, so the first value out of range ends the
// checks. An Altitude of 31000 with a BinWidth of 0 reports only the altitude, as a number between
// 0 and 30000.
CQvYieldPageProblem CheckYieldOptions(const CQvYieldOptValues& v) {
  if (auto p = OutOfRange(v.Altitude, 0.0f, 30000.0f, 3730)) return p;
  if (auto p = OutOfRange(v.Temperature, -100.0f, 100.0f, 3731)) return p;
  if (auto p = OutOfRange(v.LastWindSpeed, 1.0f, 100.0f, 3735)) return p;
  if (auto p = OutOfRange(v.FirstWindSpeed, 0.0f, 100.0f, 3734)) return p;
  // The bound is a float literal like the value, so an entry stored as 0.01f compares equal and
  // passes.
  if (auto p = OutOfRange(v.BinWidth, 0.01f, 100.0f, 3736)) return p;
  if (auto p = OutOfRange(v.StepsPerSector, 1, 360, 3729)) return p;
  if (auto p = OutOfRange(v.NoOfTurbSectors, 1, 12, 3737)) return p;
  return {};
}

bool AllocateFloatMatrix(CQvFloatMatrix* matrix, int32_t rows, int32_t columns) {
  // Swapping with an empty temporary gives the old rows' memory back before the new ones are
  // allocated; clear() would keep the outer capacity.
  CQvFloatMatrix().swap(*matrix);
  if (rows <= 0 || columns <= 0) return false;
  try {
    matrix->assign(static_cast<size_t>(rows), std::vector<float>(static_cast<size_t>(columns)));
  } catch (const std::bad_alloc&) {
    CQvFloatMatrix().swap(*matrix);
    return false;
  }
  return true;
}

// CheckRoseEntry does not test the length, so a caller needing both limits has to call both. An
// empty name passes here.
CQvYieldPageProblem CheckRosePathLength(const std::string& projectFolder, const std::string& file) {
  if (file.empty()) return {};
  const std::string full = Full(projectFolder, file);
  if (full.size() > 259) return Problem(kTooLong + full, 3968);
  return {};
}

namespace {

// Items are numbered from 1. Null entries are skipped, so the list can be shorter than GetCount,
// and a missing section gives an empty list.
std::vector<int32_t> GroupIdents(CQVLayout& layout, const char* section) {
  std::vector<int32_t> ids;
  if (CLayout* group = layout.FindLayout(section))
    for (int n = 1; n <= group->GetCount(); ++n)
      if (const CLocation* loc = group->GetAt(n)) ids.push_back(loc->m_nIdent);
  return ids;
}

// The layout of a run opened quietly; false when it is missing or does not read.
bool OpenRunLayout(CQVLayout& layout, const std::string& projectFolder, const std::string& file,
                   bool* missing) {
  layout.m_bProjectCheck = false;
  // An empty name is treated as missing whatever the lookup finds, because joined to the project
  // folder it could match the folder itself.
  const auto found = plat::FindExisting(Full(projectFolder, file));
  *missing = file.empty() || !found;
  if (*missing) return false;
  plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
  return layout.OnOpenDocument(*found);
}

}  // namespace

CQvYieldPageProblem ReadYieldLayoutCounts(CQVProject* project, const std::string& projectFolder,
                                          const std::string& layoutFile,
                                          std::vector<int32_t>* turbineIds,
                                          std::vector<int32_t>* houseIds) {
  CQVLayout layout(project);
  bool missing = false;
  if (!OpenRunLayout(layout, projectFolder, layoutFile, &missing))
    return Problem("Error reading layout file\n\n" + layoutFile, 3711);
  // Collected into a local first, so that a layout without turbines leaves both of the caller's
  // lists unchanged. A layout without houses is accepted and gives an empty house list.
  std::vector<int32_t> turbines = GroupIdents(layout, "TURBINES");
  if (turbines.empty()) return Problem("There are no turbines in the layout", 3711);
  *turbineIds = std::move(turbines);
  *houseIds = GroupIdents(layout, "HOUSES");
  return {};
}

CQvYieldTurbineTypes ReadYieldTurbineTypes(CQVProject* project, const std::string& projectFolder,
                                           const std::string& layoutFile, int32_t useTurbineFile,
                                           const std::string& turbineFile, CWTurbList* types,
                                           int32_t* firstWithoutNoise) {
  CQvYieldTurbineTypes out;
  // Set in advance for every refusal below and put back to 0 only on success.
  out.problem.control = 3717;
  CQVLayout layout(project);
  bool missing = false;
  if (!OpenRunLayout(layout, projectFolder, layoutFile, &missing)) {
    out.problem.message = "Error reading layout file\n\n" + layoutFile;
    return out;
  }
  // Emptied only once the layout is open: an unreadable layout leaves the caller's types as they
  // were, while one without turbines leaves the list empty.
  types->RemoveAll();
  const CLayout* group = layout.FindLayout("TURBINES");
  if (!group || group->GetCount() <= 0) {
    out.problem.message =
        "There are no turbine locations specified in the layout.\n\nPlease edit the layout and add turbines.";
    return out;
  }
  const bool loaded = useTurbineFile
                          ? types->SetOverrideFile(group->GetCount(), Full(projectFolder, turbineFile))
                          : types->InitFromLayout(group, true, true);
  // The message is empty here, so problem converts to false although the read failed. Callers must
  // test ok, not problem.
  if (!loaded) return out;  // the loader said why
  *firstWithoutNoise = 0;
  // Types count from 1, which leaves 0 free to mean none. With noise speed counts of 3, 0 and 2
  // the answer is 2; a type without data counts as lacking noise too.
  for (int32_t t = 1; t <= types->GetLoadedCount(); ++t) {
    const CWTurbData* d = types->GetTypeData(t);
    if (!d || d->m_nNoiseSpeeds < 1) {
      *firstWithoutNoise = t;
      break;
    }
  }
  out.problem.control = 0;
  out.ok = true;
  return out;
}

std::string ReadLayoutAnemometers(CQVProject* project, const std::string& projectFolder,
                                  const std::string& layoutFile,
                                  std::vector<CQvYieldAnemometer>* anemometers) {
  // Cleared before anything can fail, so no refusal leaves anemometers of an earlier layout
  // behind.
  anemometers->clear();
  CQVLayout layout(project);
  bool missing = false;
  if (!OpenRunLayout(layout, projectFolder, layoutFile, &missing))
    return (missing ? "Could not find layout file\n\n" : "Error reading layout file\n\n") + layoutFile;
  CLayout* group = layout.FindLayout("ANEMOMETERS");
  if (!group || group->GetCount() <= 0)
    return "There are no anemometer locations specified in the layout.";
  for (int n = 1; n <= group->GetCount(); ++n)
    if (const CLocation* loc = group->GetAt(n))
      anemometers->push_back({loc->m_nIdent, loc->m_nEasting, loc->m_nNorthing});
  return {};
}

// First makes the two lists equally long, then offers to move the roses that differ. The roses are
// changed directly, so a caller that wants to allow a cancel must pass a copy.
bool ReconcileRoses(std::vector<CQvYieldRose>* roses, const std::vector<CQvYieldAnemometer>& anemometers,
                    const std::function<void(const std::string&)>& inform,
                    const std::function<bool(const std::string&)>& ask) {
  const size_t count = anemometers.size();
  auto atAnemometer = [&](size_t i) {
    // Use stays 0 and the file name empty, so an added rose takes no part until the user fills it
    // in.
    CQvYieldRose r;
    r.East = anemometers[i].East;
    r.North = anemometers[i].North;
    return r;
  };
  if (roses->empty()) {
    for (size_t i = 0; i < count; ++i) roses->push_back(atAnemometer(i));
  } else if (count < roses->size()) {
    if (inform)
      inform("The number of anemometer locations in the layout file\n"
             "is less than the number of wind roses in the run file."
             "\n\nThe number of wind roses in the run file has been reduced."
             "\n\nCancel the edit and change the layout if this is wrong.");
    // Cuts from the end whichever roses are in use: with 5 roses and 3 anemometers the first 3
    // stay, and their positions are still compared below.
    roses->resize(count);
  } else if (count > roses->size()) {
    if (inform)
      inform("The number of anemometer locations in the layout file\n"
             "is greater than the number of wind roses in the run file."
             "\n\nThe number of wind roses has been increased."
             "\n\nCancel the edit and change the layout if this is wrong.");
    for (size_t i = roses->size(); i < count; ++i) roses->push_back(atAnemometer(i));
  }
  // The sizes are equal by now, so the same index is valid in both lists. Roses just added already
  // match and raise no question.
  for (size_t i = 0; i < roses->size(); ++i) {
    CQvYieldRose& r = (*roses)[i];
    const CQvYieldAnemometer& a = anemometers[i];
    if (r.East == a.East && r.North == a.North) continue;
    const std::string question =
        "Location " + std::to_string(i + 1) + " for the wind rose location stored in the run file\n"
        "and the anemometer location in the layout do not match.\n\n"
        "The wind rose location in the run file is " + std::to_string(r.East) + " east, " +
        std::to_string(r.North) + " north.\n"
        "The anemometer location in the layout is " + std::to_string(a.East) + " east, " +
        std::to_string(a.North) + " north.\n\n"
        "Do you want the wind rose location changed to match the anemometer location?\n\n"
        "If you answer NO, select another layout or cancel the edit and change the layout.";
    // A missing callback counts as a no. Moves accepted before the no are kept; the roses after it
    // are not offered.
    if (!ask || !ask(question)) break;
    r.East = a.East;
    r.North = a.North;
  }
  // Compares afresh instead of remembering the answers, so a refused move gives false, and so does
  // a layout with no anemometers.
  return RosesMatchLayout(*roses, anemometers);
}

bool RosesMatchLayout(const std::vector<CQvYieldRose>& roses,
                      const std::vector<CQvYieldAnemometer>& anemometers) {
  // Two empty lists do not count as a match. Pairing is by index, so the same positions in another
  // order fail as well.
  if (roses.empty() || roses.size() != anemometers.size()) return false;
  for (size_t i = 0; i < roses.size(); ++i)
    if (roses[i].East != anemometers[i].East || roses[i].North != anemometers[i].North) return false;
  return true;
}
