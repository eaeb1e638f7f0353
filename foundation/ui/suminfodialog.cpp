/*
 * Moves a data file's summary between its header, a set of members and the dialog's controls. A
 * caller uses SetFilePath and SetFromHeader before the dialog opens, since OnInitDialog copies
 * their results into the labels, and GetToHeader afterwards to take the edited values. Line breaks
 * change form on the way: backslash escapes in the header, CR LF in m_strComment and plain line
 * feeds in the edit.
 */
#include "foundation/ui/suminfodialog.h"

#include "foundation/files/dataheader.h"
#include "platform/ui/drawing/text.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qvdlg {
namespace {

// Steps past each inserted text, so a replacement that contains the search text is not matched
// again. The search text must not be empty, or it would match at every position and the loop would
// not end.
void ReplaceAllText(std::string& s, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

CSumInfoDialog::CSumInfoDialog(QWidget* parent) : plat::Dialog(parent, "Summary Information") {
  SetHelpId(402);
  auto* form = new QFormLayout;
  auto label = [&](int id, const char* caption, bool right = false) {
    auto* l = new QLabel;
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(caption, l);
    AddControl(id, l);
  };
  label(4023, "File name:");
  label(4024, "Folder:");
  label(4026, "Created:");
  label(4027, "Last Saved:");
  label(4028, "Revision:", true);
  m_pTitle = new QLineEdit;
  m_pAuthor = new QLineEdit;
  m_pComment = new QPlainTextEdit;
  m_pAccess = new QComboBox;
  // The order matters: the entry index is the access value itself, 0 or 1.
  m_pAccess->addItem("Read only");
  m_pAccess->addItem("Write and read");
  form->addRow("&Title:", m_pTitle);
  form->addRow("&Author:", m_pAuthor);
  form->addRow("&Comment:", m_pComment);
  form->addRow("Access :", m_pAccess);
  AddControl(4020, m_pTitle);
  AddControl(4021, m_pAuthor);
  AddControl(4022, m_pComment);
  AddControl(4029, m_pAccess);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(form);
  AddOkCancel();
}

void CSumInfoDialog::SetFilePath(const std::string& path) {
  m_strPath = path;
  size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) {
    m_strFolder.clear();
    m_strFileName = path;
  } else {
    m_strFolder = path.substr(0, cut);
    m_strFileName = path.substr(cut + 1);
  }
}

void CSumInfoDialog::SetFromHeader(const CDataHeader& h) {
  m_strTitle = h.Title;
  m_strAuthor = h.Author;
  m_strComment = h.Comment;
  // The longer escape goes first; otherwise the second pattern would match its tail and leave a
  // literal backslash r before the break.
  ReplaceAllText(m_strComment, "\\r\\n", "\r\n");
  ReplaceAllText(m_strComment, "\\n", "\r\n");
  m_strCreated = h.TimeCreated + "  " + h.DateCreated;
  m_strSaved = h.TimeRevised + "  " + h.DateRevised;
  m_nRevision = h.Version;
  m_nAccess = h.Access > 1 ? 0 : h.Access;
}

void CSumInfoDialog::GetToHeader(CDataHeader& h) const {
  std::string comment = m_strComment;
  // A CR LF pair and its escape are both two characters long, so escaping does not lengthen a
  // comment that DoDataExchange has stored. Taking lone line feeds first would leave the CRs
  // behind.
  ReplaceAllText(comment, "\r\n", "\\n");
  ReplaceAllText(comment, "\n", "\\n");
  h.Title = m_strTitle;
  h.Author = m_strAuthor;
  h.Comment = comment;
  h.Access = static_cast<int16_t>(m_nAccess);
}

bool CSumInfoDialog::OnInitDialog() {
  SetDlgItemText(4028, std::to_string(m_nRevision));
  SetDlgItemText(4024, m_strFolder);
  SetDlgItemText(4023, m_strFileName);
  SetDlgItemText(4026, m_strCreated);
  SetDlgItemText(4027, m_strSaved);
  return plat::Dialog::OnInitDialog();
}

void CSumInfoDialog::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pAuthor, m_strAuthor);
  plat::DDV_MaxChars(dx, m_strAuthor, 255);
  // The edit shows line feeds; the member keeps CR LF pairs.
  if (dx->m_bSaveAndValidate) {
    std::string text;
    plat::DDX_Text(dx, m_pComment, text);
    std::string crlf;
    for (char c : text) {
      // Each break counts as two characters towards the 255: "a", a break and "b" make 4.
      if (c == '\n') crlf += "\r\n";
      else if (c != '\r') crlf += c;
    }
    plat::DDV_MaxChars(dx, crlf, 255);
    // A refused comment leaves the member as it was.
    if (!dx->Failed()) m_strComment = crlf;
  } else {
    std::string lf;
    for (char c : m_strComment)
      if (c != '\r') lf += c;
    plat::DDX_Text(dx, m_pComment, lf);
  }
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  plat::DDX_CBIndex(dx, m_pAccess, m_nAccess);
}

}  // namespace qvdlg
