/*
 * Reads TOOLS.TXT into a list of tools and an edited copy of the main menu, then starts those
 * tools and tracks their processes. ReadToolsFile fills list and menu together, so a tool command
 * in the built menu can be found by its ID through FindTool. OnToolCommand checks what a command
 * needs and hands it to StartTool, whose result decides whether the designer does something of its
 * own as well. Running state is not stored: IsRunning asks the process each time and drops one
 * that has ended.
 */
#include "designer/toollist.h"

#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

struct ExpectedTool {
  int32_t id;
  const char* program;
};
// Program names as the Windows suite knows them, without ".EXE"; 905 is the designer's
// own noise command, 907 and 916 are free.
constexpr ExpectedTool kExpected[] = {
    {901, "QVGAINR5"},    {902, "QVPLACER5"}, {903, "QVSTREAMR5"},  {904, "QVROTORR5"},
    {906, "QVMASTR5"},    {908, "QVXFORMR5"}, {909, "QVWARPR5"},    {910, "QVMESHR5"},
    {911, "QVISOLINER5"}, {912, "QVSIGHTR5"}, {913, "QVMONTAGER5"}, {914, "QVSHADER5"},
    {915, "QVGUIDER5"},   {917, "QVECHOR5"},  {918, "QVSCENER5"},
};

std::string Upper(std::string s) {
  MakeUpper(s);
  return s;
}

// The size test leaves a bare ".EXE" alone. "qvgainr5.exe" becomes "qvgainr5" and, in capitals,
// matches the name expected for 901.
std::string WithoutExe(const std::string& name) {
  if (name.size() > 4 && StringsEqualNoCase(name.substr(name.size() - 4), ".EXE"))
    return name.substr(0, name.size() - 4);
  return name;
}

// The text between the next pair of double quotes after pos; pos moves past it.
std::string QuotedText(const std::string& line, size_t& pos) {
  // Without a complete pair of quotes the result is empty and pos stays where it was.
  const size_t open = line.find('"', pos);
  if (open == std::string::npos) return {};
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return {};
  pos = close + 1;
  return line.substr(open + 1, close - open - 1);
}

// Text that does not begin with a number gives 0, which ReadToolsFile takes as a separator when it
// stands where an ID is read.
int32_t NumberOf(const std::string& token) {
  return static_cast<int32_t>(std::strtol(token.c_str(), nullptr, 10));
}

}  // namespace

CTool::CTool(int32_t id, int32_t menuPos, uint16_t flags, std::string program, std::string menuText,
             std::string description)
    : m_nID(id),
      m_nMenuPos(menuPos),
      m_wFlags(flags),
      m_strProgram(std::move(program)),
      m_strMenuText(std::move(menuText)),
      m_strDescription(std::move(description)) {}

std::string CTool::GetName() const {
  std::string name = m_strMenuText;
  const size_t amp = name.find('&');
  if (amp != std::string::npos) name.erase(amp, 1);
  return name;
}

bool CTool::IsRunning() {
  if (!HasProcess()) return false;
  if (m_Process.ExitCode() == plat::kStillActive) return true;
  m_Process = plat::Process();
  return false;
}

std::string CToolList::ExpectedProgram(int32_t id) {
  for (const ExpectedTool& e : kExpected)
    if (e.id == id) return e.program;
  return {};
}

// Destroys the tools, so a pointer from FindTool must not be kept across this call or a new read.
void CToolList::RemoveAll() {
  m_Tools.clear();
  m_strFolder.clear();
  m_BuiltMenu.reset();
}

int CToolList::ReadToolsFile(const std::string& programFolder) {
  RemoveAll();
  m_strFolder = programFolder;
  if (m_strFolder.empty() || !plat::IsSeparator(m_strFolder.back())) m_strFolder += '/';
  FILE* f = std::fopen(plat::ResolvePath(m_strFolder + "TOOLS.TXT").c_str(), "rb");
  if (!f) return 0;

  // Lines are read as the Windows suite reads them: at most 259 characters, the rest of
  // a longer line coming as a further line.
  char buffer[260];
  auto nextLine = [&](std::string& line) {
    if (!std::fgets(buffer, sizeof buffer, f)) return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
  };

  std::string line;
  if (!nextLine(line)) {
    std::fclose(f);
    return 0;
  }
  // Changes go to this local menu and reach m_BuiltMenu only at the end, so a read that stops on
  // an invalid block leaves no half-built menu.
  CMenuBar menu = LoadMainMenu();
  CMenuItem* popup = nullptr;
  int32_t menuPos = -1;
  int present = 0;
  int32_t keep = 0;
  // True until a tool has been added and again after each separator, so a leading or repeated
  // separator is dropped.
  bool separatorGuard = true;
  bool stopped = false;
  int added = 0;

  while (nextLine(line)) {
    if (!line.empty() && line[0] == 'B') {
      if (!nextLine(line)) break;
      std::string rest = line, tok;
      NextToken(tok, rest);
      const int32_t pos = NumberOf(tok);
      NextToken(tok, rest);
      keep = NumberOf(tok);
      if (pos < 0) {
        plat::MessageBox("Tools list menu index is invalid");
        stopped = true;
        break;
      }
      if (pos >= static_cast<int32_t>(menu.size()) || !menu[pos].isPopup) {
        plat::MessageBox("Tools list submenu invalid");
        stopped = true;
        break;
      }
      popup = &menu[pos];
      menuPos = pos;
      // Items already in the popup stand first and tools are appended after them. With 3 such
      // items and 2 tools added, the "E" line erases items 0 to 2 and leaves the 2 tools, unless
      // the keep value is 1.
      present = static_cast<int>(popup->items.size());
      continue;
    }
    if (!line.empty() && line[0] == 'E') {
      if (popup && keep != 1 && present > 0)
        popup->items.erase(popup->items.begin(), popup->items.begin() + present);
      present = -1;
      continue;
    }
    // Entries before the first block have no popup to go to.
    if (!popup) continue;
    std::string rest = line, tok;
    NextToken(tok, rest);
    const int32_t id = NumberOf(tok);
    if (id == 0) {
      if (!separatorGuard) popup->items.push_back(CMenuItem{});
      separatorGuard = true;
      continue;
    }
    if (id < 801 || id > 999) {
      plat::MessageBox("Tools list ID is invalid");
      continue;
    }
    uint16_t flags = 0;
    // Eight tokens fill bits 0 to 7: "1 0 1 0 0 0 0 0" gives 5, which ToolFlag reports as flags 1
    // and 3.
    for (int bit = 0; bit < 8; ++bit) {
      NextToken(tok, rest);
      if (NumberOf(tok) == 1) flags |= static_cast<uint16_t>(1u << bit);
    }
    std::string program;
    NextToken(program, rest);
    // The texts follow the program token in the original line.
    size_t textPos = line.size() - rest.size();
    const std::string menuText = QuotedText(line, textPos);
    const std::string description = QuotedText(line, textPos);

    if (Upper(program) == kNoProgram) {
      program = kNoProgram;
    } else {
      // A known ID with another program's name, or a program that is not found, is passed over
      // without a message, so its command is not added to the menu.
      const std::string expected = ExpectedProgram(id);
      if (!expected.empty() && Upper(WithoutExe(program)) != expected) continue;
      program = plat::FindProgramFile(m_strFolder.substr(0, m_strFolder.size() - 1), program);
      if (program.empty()) continue;
    }
    CMenuItem item;
    item.id = id;
    item.text = menuText;
    popup->items.push_back(item);
    m_Tools.push_back(std::make_unique<CTool>(id, menuPos, flags, program, menuText, description));
    ++added;
    separatorGuard = false;
  }
  std::fclose(f);
  // After a stop, the tools read so far remain in the list, but the menu stays unset.
  if (added > 0 && !stopped) m_BuiltMenu = std::move(menu);
  return GetCount();
}

// With a duplicate ID the first entry wins. The list keeps ownership of the tool.
CTool* CToolList::FindTool(int32_t id) const {
  for (const auto& t : m_Tools)
    if (t->m_nID == id) return t.get();
  return nullptr;
}

bool CToolList::HasTool(int32_t id) const { return FindTool(id) != nullptr; }

// n counts from 1 and the result is the bit itself, not 1: flag 3 comes back as 4. An unlisted
// tool has no flags.
uint16_t CToolList::ToolFlag(int32_t id, int n) const {
  const CTool* t = FindTool(id);
  if (!t || n < 1 || n > 16) return 0;
  return static_cast<uint16_t>(t->m_wFlags & (1u << (n - 1)));
}

bool CToolList::IsToolRunning(int32_t id) {
  CTool* t = FindTool(id);
  return t && t->IsRunning();
}

std::string CToolList::GetToolName(int n) const {
  if (n < 1 || n > GetCount()) return {};
  return m_Tools[n - 1]->GetName();
}

bool CToolList::LaunchProgram(CTool& tool) {
  std::vector<std::string> argv{tool.m_strProgram};
  if (IsToolRunning(kQuickTour)) argv.push_back("QUICKTOUR.RUN");
  return tool.m_Process.Start(argv, {}, true);
}

CToolList::StartResult CToolList::StartTool(int32_t id) {
  CTool* t = FindTool(id);
  if (!t) return StartResult::NotListed;
  if (t->m_strProgram == kNoProgram) return StartResult::Internal;
  if (t->IsRunning()) {
    plat::MessageBox("Process is already running");
    return StartResult::AlreadyRunning;
  }
  t->m_Process = plat::Process();
  if (LaunchProgram(*t)) return StartResult::Started;
  // Saved at once, since dropping the process and building the message may change errno.
  const int err = errno;
  t->m_Process = plat::Process();
  plat::MessageBox(
      "The program could not be started:\n\n" + t->m_strProgram + "\n\n" + std::strerror(err), {},
      plat::Buttons::Ok, plat::Icon::Exclamation);
  return StartResult::Failed;
}

int CToolList::CountRunningTools() {
  int n = 0;
  for (const auto& t : m_Tools)
    if (t->IsRunning() && t->m_nID != kQuickTour) ++n;
  return n;
}

bool CToolList::CheckToolsRunning(const std::string& reason) {
  std::string text;
  for (const auto& t : m_Tools) {
    if (!t->IsRunning()) continue;
    const std::string name = t->GetName();
    // GetName has removed the first "&", so "Quick" is found even when the access key lies inside
    // the word.
    if (name.find("Quick") != std::string::npos) continue;
    text += "Close down " + name + "\n";
  }
  // True is returned only after a message naming the open tools, so a caller can hold back its
  // action.
  if (text.empty()) return false;
  plat::MessageBox(text + "\n" + reason);
  return true;
}

std::string CToolList::ProcessInformationText() {
  if (CountRunningTools() == 0) return "There are no modules running";
  std::string text = "The following modules are running\n\n";
  for (const auto& t : m_Tools)
    if (t->IsRunning()) text += t->GetName() + "\n";
  return text;
}

bool CToolList::IsCommandEnabled(int32_t id, bool projectOpen, bool layoutOpen) const {
  // The layout flag is tested first and alone decides: with flags 1 and 2 set, an open project
  // without a layout leaves the command off. An unlisted ID has no flags and ends as false.
  if (ToolFlag(id, 2)) return layoutOpen;
  if (ToolFlag(id, 1)) return projectOpen;
  return HasTool(id);
}

void CToolList::OnToolCommand(int32_t id, const CommandContext& ctx) {
  constexpr double eps = std::numeric_limits<double>::epsilon();
  // Zero for both coordinates stands for unset; longitude 0 with latitude 51.5 passes. This test
  // and the next come before StartTool, so nothing is launched when something is missing.
  if (id == 914 &&
      (!ctx.projectOpen || (std::fabs(ctx.longitude) < eps && std::fabs(ctx.latitude) < eps))) {
    plat::MessageBox(
        "Longitude and latitude have to be set in the project data before Shadow Flicker can be "
        "run");
    return;
  }
  if (id == 918 &&
      !plat::PathExists(plat::JoinPath(ctx.dataFolder, "Turh/Terrain/TTURH001.tdba"))) {
    plat::MessageBox(
        "The terrain database file TTurh001.tdba does not exist.\n\n"
        "Please download the Quorvane 3D terrain data from Kelmor and install it "
        "in the Data folder before starting Quorvane 3D.");
    return;
  }
  const StartResult r = StartTool(id);
  // Choosing 902 while it is already running calls optimiserLinkOpened again, just as a fresh
  // start does.
  if (id == 902 && (r == StartResult::Started || r == StartResult::AlreadyRunning)) {
    if (ctx.optimiserLinkOpened) ctx.optimiserLinkOpened();
    return;
  }
  // Internal arises only for an entry listed with kNoProgram, so the designer's own command runs
  // only when the tools file lists it that way.
  if (id == 905 && r == StartResult::Internal) {
    if (ctx.runNoiseCommand) ctx.runNoiseCommand();
    return;
  }
  if (id == kQuickTour && ctx.placeForQuickTour) ctx.placeForQuickTour();
}
