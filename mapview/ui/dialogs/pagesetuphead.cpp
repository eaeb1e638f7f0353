/*
 * Edits the three section texts of a page header or footer and keeps a history of earlier ones.
 * OnInitDialog copies m_history into the combo box, which is then the working copy:
 * OnSelectHistory splits an entry back into the three texts, and AddTextToHistory changes the box
 * and rebuilds m_history from it. Texts reach the members through DoDataExchange, so a save has to
 * come before AddTextToHistory for typed changes to be recorded.
 */
#include "mapview/ui/dialogs/pagesetuphead.h"

#include "mapview/ui/dialogs/chooseprintfont.h"
#include "mapview/ui/dialogs/pagesetupgen.h"
#include "platform/ui/drawing/text.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cctype>

namespace qvdlg {

// The blank after the escape character also ends the hex escape. Entries joined with a different
// separator would no longer split and would load wholly into the left text.
const char* const kHistorySeparator = "  \x1b  ";

namespace {

// The casts matter: passing a negative char to tolower is undefined, and bytes above 127 can be
// negative.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// How an entry reads in the box: the separator as a bar, line breaks as blanks.
QString Shown(const std::string& entry) {
  // This form is for reading only and cannot be turned back into the entry, which is why the raw
  // bytes travel as item data.
  std::string s;
  for (size_t i = 0; i < entry.size(); ++i) {
    const char c = entry[i];
    if (c == '\x1b') s += '|';
    else if (c == '\r') continue;
    else if (c == '\n') s += ' ';
    else s += c;
  }
  return plat::ToQString(s);
}

// Reads the raw bytes stored beside the visible text; an index outside the box gives an empty
// string.
std::string Entry(const QComboBox* box, int index) {
  return box->itemData(index).toByteArray().toStdString();
}

// A section text: the edit shows line feeds, the member keeps CR LF pairs.
void ExchangeSection(plat::DataExchange* dx, QTextEdit* edit, std::string& value) {
  if (dx->m_bSaveAndValidate) {
    std::string text;
    plat::DDX_Text(dx, edit, text);
    std::string crlf;
    // Dropping each CR and writing CR LF for each LF gives the same result for both kinds of line
    // break, so pairs are never doubled.
    for (char c : text) {
      if (c == '\n') crlf += "\r\n";
      else if (c != '\r') crlf += c;
    }
    if (!dx->Failed()) value = crlf;
  } else {
    std::string lf;
    // Only a CR directly before an LF is dropped; a lone CR stays in the text.
    for (size_t i = 0; i < value.size(); ++i)
      if (!(value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n')) lf += value[i];
    plat::DDX_Text(dx, edit, lf);
  }
}

QTextEdit* SectionEdit(Qt::Alignment align) {
  auto* e = new QTextEdit;
  e->setAcceptRichText(false);
  e->setTabChangesFocus(true);
  e->setLineWrapMode(QTextEdit::NoWrap);
  // The alignment is set as the document's default so that it holds for whatever text is loaded
  // later, not just for the current paragraph.
  QTextOption option = e->document()->defaultTextOption();
  option.setAlignment(align);
  e->document()->setDefaultTextOption(option);
  e->setFixedHeight(e->fontMetrics().lineSpacing() * 4 + 8);
  return e;
}

}  // namespace

// The ids follow the order of Ids, font button first: 4093 is the font, 4090 to 4092 the sections
// from left to right, 4094 the history.
CPageSetupHead::CPageSetupHead() : CPageSetupHead("Header", {4093, 4090, 4091, 4092, 4094,
                                                             "Select Header Font"}) {}

CPageSetupHead::CPageSetupHead(const std::string& title, const Ids& ids)
    : plat::PropertyPage(title) {
  m_font = PageSetupDefaultFont();
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* grid = new QGridLayout;
  m_pLeft = SectionEdit(Qt::AlignLeft);
  m_pCentre = SectionEdit(Qt::AlignHCenter);
  m_pRight = SectionEdit(Qt::AlignRight);
  grid->addWidget(new QLabel("Left section:"), 0, 0);
  grid->addWidget(new QLabel("Centre section:"), 0, 1);
  grid->addWidget(new QLabel("Right section:"), 0, 2);
  grid->addWidget(m_pLeft, 1, 0);
  grid->addWidget(m_pCentre, 1, 1);
  grid->addWidget(m_pRight, 1, 2);
  layout->addLayout(grid);
  m_pHistory = new QComboBox;
  m_pHistory->setEditable(false);
  auto* historyRow = new QHBoxLayout;
  historyRow->addWidget(new QLabel("Previous texts:"));
  historyRow->addWidget(m_pHistory, 1);
  layout->addLayout(historyRow);
  m_pFont = new QPushButton(ids.fontText);
  m_pFont->setAutoDefault(false);
  layout->addWidget(m_pFont, 0, Qt::AlignLeft);
  for (const char* hint : {"%T inserts the run title", "%R inserts the run name",
                           "%W inserts the project title",
                           "%s inserts the map scale unless using fit-to-page",
                           "ctrl-enter inserts a new line"})
    layout->addWidget(new QLabel(hint));
  AddControl(ids.font, m_pFont);
  AddControl(ids.left, m_pLeft);
  AddControl(ids.centre, m_pCentre);
  AddControl(ids.right, m_pRight);
  AddControl(ids.history, m_pHistory);
  QObject::connect(m_pFont, &QPushButton::clicked, w, [this] { OnSelectFont(); });
  // activated reports a choice by the user and not setCurrentIndex, so preselecting an entry in
  // OnInitDialog does not overwrite the texts.
  QObject::connect(m_pHistory, &QComboBox::activated, w, [this](int i) { OnSelectHistory(i); });
}

void CPageSetupHead::FillHistoryBox() {
  m_pHistory->clear();
  for (const std::string& h : m_history)
    m_pHistory->addItem(Shown(h), QByteArray::fromStdString(h));
}

bool CPageSetupHead::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  FillHistoryBox();
  const bool any = !m_strLeft.empty() || !m_strCentre.empty() || !m_strRight.empty();
  // Entry 1 is the place where AddTextToHistory puts the newest texts; it is not compared with the
  // current ones.
  m_pHistory->setCurrentIndex(any && m_pHistory->count() > 1 ? 1 : 0);
  m_bInitialised = true;
  return true;
}

void CPageSetupHead::DoDataExchange(plat::DataExchange* dx) {
  ExchangeSection(dx, m_pLeft, m_strLeft);
  ExchangeSection(dx, m_pCentre, m_strCentre);
  ExchangeSection(dx, m_pRight, m_strRight);
}

// The current texts are replaced without being put in the history first. Index 0 or one out of
// range leaves all three empty.
void CPageSetupHead::OnSelectHistory(int index) {
  m_strLeft.clear();
  m_strCentre.clear();
  m_strRight.clear();
  if (index > 0 && index < m_pHistory->count()) {
    const std::string entry = Entry(m_pHistory, index);
    const std::string sep = kHistorySeparator;
    // An entry without a separator goes to the left text, one with a single separator fills left
    // and centre, and anything after the second belongs to the right text.
    const size_t first = entry.find(sep);
    if (first == std::string::npos) {
      m_strLeft = entry;
    } else {
      m_strLeft = entry.substr(0, first);
      const std::string rest = entry.substr(first + sep.size());
      const size_t second = rest.find(sep);
      if (second == std::string::npos) {
        m_strCentre = rest;
      } else {
        m_strCentre = rest.substr(0, second);
        m_strRight = rest.substr(second + sep.size());
      }
    }
  }
  UpdateData(false);
}

void CPageSetupHead::AddTextToHistory() {
  if (!m_bInitialised) return;
  if (!m_strLeft.empty() || !m_strCentre.empty() || !m_strRight.empty()) {
    const std::string entry = m_strLeft + kHistorySeparator + m_strCentre + kHistorySeparator +
                              m_strRight;
    const int at = m_pHistory->count() > 0 ? 1 : 0;
    m_pHistory->insertItem(at, Shown(entry), QByteArray::fromStdString(entry));
    // The search starts below the new entry so that it does not find itself. With A and B listed,
    // adding B again gives B, A.
    for (int i = at + 1; i < m_pHistory->count(); ++i)
      if (EqualNoCase(Entry(m_pHistory, i), entry)) {
        m_pHistory->removeItem(i);
        break;
      }
  }
  // This runs even when all three texts are empty; slot 0 is written afresh and the rest is taken
  // from the box.
  m_history.assign(1, "<none>");
  for (int i = 1; i < m_pHistory->count(); ++i) m_history.push_back(Entry(m_pHistory, i));
}

void CPageSetupHead::OnSelectFont() { ChoosePrintFont(m_font, GetWindow()); }

}  // namespace qvdlg
