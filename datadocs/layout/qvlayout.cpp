/*
 * Keeps a layout document's object groups, ident display slots, two fonts and text-box style, and
 * moves them to and from text in format 4 or format 3. Format 4 is read block by block according
 * to the next tag, while format 3 is read in one fixed order, with the windows of houses held in
 * numbered lists ahead of the groups. Both readers add to what is already present, so a document
 * being reused needs ResetData first. ValidateInput belongs after a read: it hands the project
 * folder to the groups and shows the warnings, which never make it fail.
 */
#include "datadocs/layout/qvlayout.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/qvobjectlist.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/settings/settingsio.h"
#include "datadocs/project/qvproject.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"

namespace {

// The table below fills these fields by position, so their order must match its rows; n is the
// index into m_slots.
struct DefaultSlot {
  int n, showIdent, showText, symbol, sizeMin, sizeMax, weight, pos, h, v;
  const char* prefix;
};
// Slots without a row, such as 4 and 5, stay as a fresh CIdentSlot.
constexpr DefaultSlot kDefaultSlots[] = {
    {1, 1, 0, 1, 10, 60, 1, 5, 2, 2, "T"},          {2, 1, 1, 2, 10, 60, 1, 5, 2, 2, "A"},
    {3, 1, 1, 3, 10, 60, 1, 5, 2, 2, "H"},          {6, 1, 1, 14, 10, 96, 2, 5, 2, 2, "V"},
    {7, 0, 0, 6, 10, 60, 2, 5, 2, 2, "L"},          {8, 0, 0, 8, 10, 120, 2, 5, 2, 2, "Target"},
    {9, 1, 1, 12, 10, 60, 1, 5, 2, 2, "Model"},     {10, 1, 1, 0, 60, 60, 1, 4, 1, 1, "Text Box "},
};

}  // namespace

qv::LogFont CQVLayout::DefaultLayoutFont() {
  return qv::MakeLogFont("Courier New", -51, 700, 0x31);
}

// A null project is only reported; construction goes on, and ProjectFolder then returns an empty
// string.
CQVLayout::CQVLayout(CQVProject* project) : CQVData("layout", "[QVLAYOUT]", 4, 2, project) {
  if (!project) plat::MessageBox("CQVLayout : the open project must be specified for this class.");
  SetDefaultIdents();
  CreateDefaultFonts();
}

CQVLayout::~CQVLayout() { ResetData(); }

std::string CQVLayout::ProjectFolder() const { return m_pProject ? m_pProject->GetFolder() : std::string(); }

// Wipes every slot before applying the table, so nothing set earlier or read from a file survives.
// It resets the ident font as well; the grid font is left to CreateDefaultFonts, which is why
// callers run both.
void CQVLayout::SetDefaultIdents() {
  for (auto& s : m_slots) s = CIdentSlot();
  for (const auto& d : kDefaultSlots) {
    CIdentSlot& s = m_slots[static_cast<size_t>(d.n)];
    s.m_nNumber = d.n;
    s.m_bShowIdent = d.showIdent;
    s.m_bShowText = d.showText;
    s.m_nSymbol = d.symbol;
    s.m_nSizeMin = d.sizeMin;
    s.m_nSizeMax = d.sizeMax;
    s.m_nWeight = d.weight;
    s.m_nTextPosition = d.pos;
    s.m_nHAlign = d.h;
    s.m_nVAlign = d.v;
    s.m_strPrefix = d.prefix;
  }
  m_identFont = DefaultLayoutFont();
  m_nIdentFixedSize = 1;
  m_nIdentColour = 0;
}

void CQVLayout::CreateDefaultFonts() {
  m_gridFont = DefaultLayoutFont();
  m_nGridFixedSize = 1;
  m_nGridColour = 0;
}

// Destroys the groups, so pointers obtained from FindLayout, AddLayout or GetLayoutAt are invalid
// afterwards. The header and the project name are not touched here.
void CQVLayout::ResetData() {
  for (auto& g : m_layouts) g->Clear();
  m_layouts.clear();
  SetDefaultIdents();
  CreateDefaultFonts();
  m_textBox.Reset();
}

// An exact match in list order: of two groups with the same name only the first is ever found.
CLayout* CQVLayout::FindLayout(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& g : m_layouts)
    if (g->GetSectionName() == name) return g.get();
  return nullptr;
}

// Does not look for an existing group of that name. The document owns the result, and the pointer
// stays good while more groups are added because the vector holds pointers, not the groups
// themselves.
CLayout* CQVLayout::AddLayout(const std::string& name) {
  auto g = std::make_unique<CLayout>();
  g->SetSectionName(name);
  g->SetFolder(ProjectFolder());
  m_layouts.push_back(std::move(g));
  return m_layouts.back().get();
}

// The index counts from 0, unlike record positions inside a group, which count from 1.
CLayout* CQVLayout::GetLayoutAt(int index) const {
  if (index < 0 || index >= GetLayoutCount()) return nullptr;
  return m_layouts[static_cast<size_t>(index)].get();
}

std::string CQVLayout::GetIdentText(int n) const {
  if (n < 1 || n > 31 || m_slots[static_cast<size_t>(n)].m_nNumber == 0) return {};
  return m_slots[static_cast<size_t>(n)].m_strPrefix;
}

bool CQVLayout::ValidateInput() {
  // TextInputRel3 gives its groups no folder, so they receive it here.
  for (auto& g : m_layouts) g->SetFolder(ProjectFolder());
  if (CLayout* t = FindLayout("TURBINES")) CheckTurbineFiles(t, false);
  ReportDroppedObjects(m_strPathName, m_layouts);
  return true;
}

// Returns 0 only for a mixed group: with 5 turbines, 2 missing files bring up the message, while 0
// or 5 missing pass. A null group passes too. The saving flag changes nothing but the wording.
int CQVLayout::CheckTurbineFiles(const CLayout* group, bool saving) {
  if (!group) return 1;
  const int missing = group->CountWithoutFile();
  const int total = group->GetCount();
  if (missing > 0 && missing < total) {
    plat::MessageBox(qvdd::Fmt("There are a total of %d turbines", total) +
                         qvdd::Fmt(" - %d do not have a turbine specified.\n\n", missing) +
                         "Either none or all must be specified.\n\n" +
                         (saving ? "The file will be saved but please edit the layout and "
                                   "re-specify the turbines."
                                 : "Please edit the layout and re-specify the turbines."),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return 0;
  }
  return 1;
}

bool CQVLayout::TextOutputIdents(CDataStream& s) {
  int used = 0;
  for (int n = 1; n < kSlots; ++n)
    if (m_slots[static_cast<size_t>(n)].m_nNumber != 0) ++used;
  // With no slot in use the whole block is left out, which the readers accept because they test
  // for the tag first.
  if (used == 0) return true;
  s.OutputTag("[IDENTS]");
  s.OutputInt("NoOfIdents", "%ld", used);
  for (int n = 1; n < kSlots; ++n) {
    const CIdentSlot& d = m_slots[static_cast<size_t>(n)];
    if (d.m_nNumber == 0) continue;
    // The weight comes before the symbol here, unlike in DefaultSlot; TextInputIdents picks the
    // values by these same positions.
    s.OutputKey("Ident", qvdd::Fmt("%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", (long)d.m_nNumber,
                                   (long)d.m_bShowIdent, (long)d.m_bShowText, (long)d.m_nWeight,
                                   (long)d.m_nSymbol, (long)d.m_nSizeMin, (long)d.m_nSizeMax,
                                   (long)d.m_nTextPosition, (long)d.m_nHAlign, (long)d.m_nVAlign));
    s.OutputKey("Text", d.m_strPrefix);
  }
  if (s.m_nFormatMajor > 3) s.OutputTag("[ENDIDENTS]");
  return true;
}

// Slots the file does not mention keep their present values. A failure part way leaves the slots
// already read changed.
bool CQVLayout::TextInputIdents(CDataStream& s) {
  int32_t count = 0;
  if (!s.InputTag("[IDENTS]") || !s.ReadInt("NoOfIdents", count, qvfile::FieldKind::count)) return false;
  const bool ten = s.m_nFormatMajor >= 4;
  for (int32_t i = 0; i < count; ++i) {
    std::string text;
    // Flags, a weight, a symbol and its sizes, a placing: codes and pixels alike.
    int32_t v[10] = {0};
    const int got = qvdd::ReadLongs(s, "Ident", v, ten ? 10 : 7, qvfile::FieldKind::pixels);
    if (got < 0 || !s.InputString("Text", text)) return false;
    // The slot number indexes m_slots below, so it must be checked first.
    if (got < 1 || v[0] < 1 || v[0] > 31) return false;
    CIdentSlot& d = m_slots[static_cast<size_t>(v[0])];
    d.m_nNumber = v[0];
    d.m_bShowIdent = v[1];
    d.m_bShowText = v[2];
    d.m_nWeight = v[3];
    d.m_strPrefix = text;
    // Without a positive symbol the slot keeps its symbol and both sizes. A line starting "10 1 1
    // 1 0 60 60" therefore sets the flags and weight of slot 10 but not its sizes.
    if (v[4] > 0) {
      d.m_nSymbol = v[4];
      d.m_nSizeMin = v[5];
      d.m_nSizeMax = v[6];
    }
    // The placing is taken only from a full line of ten values; format 3 asks for seven, so there
    // it stays as it was.
    if (got == 10 && v[7] >= 0) {
      d.m_nTextPosition = v[7];
      d.m_nHAlign = v[8];
      d.m_nVAlign = v[9];
    }
  }
  if (ten && !s.InputTag("[ENDIDENTS]")) return false;
  return true;
}

bool CQVLayout::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 2);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[ENDGENERAL]");
  TextOutputIdents(s);
  TextOutputNamedFont(s, "[IDENTFONT]", "[ENDIDENTFONT]", m_identFont, m_nIdentFixedSize, m_nIdentColour);
  TextOutputNamedFont(s, "[GRIDFONT]", "[ENDGRIDFONT]", m_gridFont, m_nGridFixedSize, m_nGridColour);
  m_textBox.TextOutputStyle(s);
  // The callback is a plain function pointer and can capture nothing, so the document travels as
  // the context argument. It runs once the group is written, so the turbine message cannot stop
  // the save.
  TextOutputLayouts(s, m_layouts, [](const CLayout& g, void* self) {
    if (g.GetSectionName() == "TURBINES") static_cast<CQVLayout*>(self)->CheckTurbineFiles(&g, true);
  }, this);
  s.OutputTag("[ENDQVLAYOUT]");
  return true;
}

// Blocks may come in any order or be absent, and an absent one leaves the current values alone.
// Unknown blocks are skipped, but data that ends before the closing tag is a failure.
bool CQVLayout::TextInputRel4(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  for (;;) {
    if (s.IsNextKey("[ENDQVLAYOUT]")) {
      s.InputTag("[ENDQVLAYOUT]");
      return true;
    }
    if (s.IsEndOfData()) return false;
    if (s.IsNextKey("[GENERAL]")) {
      s.InputTag("[GENERAL]");
      std::string name;
      if (!s.InputString("Project", name)) return false;
      m_strProjectName = name;
      // Optional: TextOutputRel4 writes only the project name.
      if (s.IsNextKey("ProjectFile")) {
        std::string path;
        s.InputString("ProjectFile", path);
        SetProjectPathName(path);
      }
      if (!s.InputTag("[ENDGENERAL]")) return false;
    } else if (s.IsNextKey("[IDENTS]")) {
      if (!TextInputIdents(s)) return false;
    } else if (s.IsNextKey("[IDENTFONT]")) {
      if (!TextInputNamedFont(s, "[IDENTFONT]", "[ENDIDENTFONT]", m_identFont, m_nIdentFixedSize,
                              m_nIdentColour))
        return false;
    } else if (s.IsNextKey("[GRIDFONT]")) {
      if (!TextInputNamedFont(s, "[GRIDFONT]", "[ENDGRIDFONT]", m_gridFont, m_nGridFixedSize,
                              m_nGridColour))
        return false;
    } else if (s.IsNextKey("[TEXTBOX]")) {
      if (!m_textBox.TextInputStyle(s)) return false;
    } else if (s.IsNextKey("[LAYOUTS]")) {
      if (!TextInputLayouts(s, m_layouts, ProjectFolder())) return false;
    } else if (!s.SkipToNextTag()) {
      return false;
    }
  }
}

bool CQVLayout::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 3, -1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  TextOutputIdents(s);
  TextOutputNamedFont(s, "[IDENTFONT]", "", m_identFont, m_nIdentFixedSize, m_nIdentColour);
  TextOutputNamedFont(s, "[GRIDFONT]", "", m_gridFont, m_nGridFixedSize, m_nGridColour);
  // One entry per house in record order: the number of its window list, or 0 for none. Houses with
  // 2, 0 and 1 windows give 1, 0, 2 and leave lists at 2.
  std::vector<int32_t> numbers;
  int32_t lists = 0;
  if (CLayout* houses = FindLayout("HOUSES"); houses && houses->GetCount() > 0) {
    for (int i = 1; i <= houses->GetCount(); ++i) {
      CLocation* h = houses->GetAt(i);
      if (h->m_objectList.CountWindows() == 0) {
        numbers.push_back(0);
        continue;
      }
      // The copy takes just the windows, and numbering it leaves the house's own list unchanged.
      CQVObjectList scratch;
      scratch.AppendCopies(&h->m_objectList, CQVWindow::kTag, false);
      scratch.m_nObjectListID = ++lists;
      scratch.TextOutput(s);
      numbers.push_back(lists);
    }
  }
  for (auto& g : m_layouts) {
    // The result is ignored because groups other than turbines, houses and anemometers return
    // false, and that must not end the save.
    g->TextOutputRel3(s, lists, &numbers);
    if (g->GetSectionName() == "TURBINES") CheckTurbineFiles(g.get(), true);
  }
  return true;
}

bool CQVLayout::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string name;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", name)) return false;
  m_strProjectName = name;
  // Format 3 carries the project's name but no path, so values from an earlier document must not
  // linger.
  m_strProjectPath.clear();
  m_strProjectFolder.clear();
  if (s.IsNextKey("[IDENTS]") && !TextInputIdents(s)) return false;
  if (s.IsNextKey("[IDENTFONT]") &&
      !TextInputNamedFont(s, "[IDENTFONT]", "", m_identFont, m_nIdentFixedSize, m_nIdentColour))
    return false;
  if (s.IsNextKey("[GRIDFONT]") &&
      !TextInputNamedFont(s, "[GRIDFONT]", "", m_gridFont, m_nGridFixedSize, m_nGridColour))
    return false;
  std::vector<std::unique_ptr<CQVObjectList>> lists;
  // The lists precede the groups in the file and must all be loaded before a group can refer to
  // them. They are destroyed when this method returns.
  while (s.IsNextKey("[OBJECTLIST]")) {
    auto l = std::make_unique<CQVObjectList>();
    if (!l->TextInput(s)) return false;
    lists.push_back(std::move(l));
  }
  for (;;) {
    auto g = std::make_unique<CLayout>();
    // The loop ends at the first group that cannot be read. If no section name was found, the
    // groups are simply finished and the read succeeds; if a name was set, the section broke off
    // and the read fails, with the earlier groups still in m_layouts.
    if (!g->TextInputRel3(s, &lists)) return g->GetSectionName().empty();
    m_layouts.push_back(std::move(g));
  }
}
