/*
 * Keeps a font in two forms, plain fields and a LogFont, and saves and loads it as a [FONT] block.
 * CreateFont builds the LogFont anew from the fields, ApplyStyle carries only style and size over,
 * and SetFont replaces the LogFont without touching the fields. The block takes its face and font
 * string from the LogFont but name, size and colour from the fields, and reading expects the order
 * in which it was written.
 */
#include "mapview/qvfont.h"

#include "foundation/files/datastream.h"
#include "foundation/globalvars.h"
#include "platform/crt.h"

#include <cstdio>
#include <utility>

namespace qvmfc {
namespace {

constexpr size_t kNameChars = 31;
// The Windows reader's buffer for Name and Font values.
constexpr size_t kValueChars = 268;

// A local static is built on first use, so a source can be set during static initialisation in
// whatever order that runs.
std::function<int32_t()>& ScreenSource() {
  static std::function<int32_t()> source;
  return source;
}

// A negative height asks for character height rather than cell height. 10 points at 96 pixels per
// inch give -13.
int32_t FontHeightFor(int32_t points, int32_t pixelsPerInch) {
  return -plat::MulDiv(points, pixelsPerInch, 72);
}

std::string FirstChars(const std::string& text, size_t n) {
  return text.size() > n ? text.substr(0, n) : text;
}

}  // namespace

int32_t ScreenPixelsPerInchY() {
  if (const auto& source = ScreenSource()) {
    // A source that returns 0 or less is passed over for the global value, and that in turn for
    // 96.
    const int32_t ppi = source();
    if (ppi > 0) return ppi;
  }
  const int32_t ppi = GetGlobalVars().PixPerInch;
  return ppi > 0 ? ppi : 96;
}

void SetScreenPixelsPerInchSource(std::function<int32_t()> source) {
  ScreenSource() = std::move(source);
}

CQVFont::CQVFont() : m_pFont(std::make_unique<plat::LogFont>()) { SetDefault(); }

CQVFont::~CQVFont() = default;

void CQVFont::SetDefault() {
  m_nPixPerInch = ScreenPixelsPerInchY();
  m_nWeight = plat::FW_NORMAL;
  m_bItalic = 0;
  m_bUnderline = 0;
  m_nPointSize = 10;
  m_bFixedSize = 1;
  m_crColour = 0;
  m_strName = "Default";
  m_nPitch = plat::VARIABLE_PITCH;
  m_nFamily = plat::FF_SWISS;
  m_strFace = FirstChars("Arial", plat::kMaxFaceName);
  CreateFont();
}

// Also resets the fixed-size flag and the colour, so a caller that wants to keep them must save
// them first, as the failure path of InputFontBlock does.
void CQVFont::CreateFont() {
  plat::LogFont lf;
  lf.lfHeight = FontHeightFor(m_nPointSize, m_nPixPerInch);
  lf.lfWeight = m_nWeight;
  lf.lfItalic = static_cast<uint8_t>(m_bItalic);
  lf.lfUnderline = static_cast<uint8_t>(m_bUnderline);
  lf.lfStrikeOut = 0;
  lf.lfCharSet = plat::ANSI_CHARSET;
  lf.lfOutPrecision = 1;   // string precision
  lf.lfClipPrecision = 2;  // stroke precision
  lf.lfQuality = 2;        // proof quality
  lf.lfPitchAndFamily = static_cast<uint8_t>(m_nPitch | m_nFamily);
  plat::SetFaceName(lf, m_strFace);
  m_pFont = std::make_unique<plat::LogFont>(lf);
  m_bFixedSize = 1;
  m_crColour = 0;
}

void CQVFont::ApplyStyle() {
  if (!m_pFont) return;
  // Starting from a copy keeps the face, character set and precision of a font given through
  // SetFont, which CreateFont would replace.
  plat::LogFont lf = *m_pFont;
  lf.lfWeight = m_nWeight;
  lf.lfItalic = static_cast<uint8_t>(m_bItalic);
  lf.lfUnderline = static_cast<uint8_t>(m_bUnderline);
  lf.lfHeight = FontHeightFor(m_nPointSize, m_nPixPerInch);
  m_pFont = std::make_unique<plat::LogFont>(lf);
}

// The style and size fields stay as they were, so a later ApplyStyle puts their weight, italic,
// underline and height over this font's.
void CQVFont::SetFont(const plat::LogFont& font) { m_pFont = std::make_unique<plat::LogFont>(font); }

void CQVFont::SetName(const std::string& name) { m_strName = FirstChars(name, kNameChars); }

void CQVFont::CopyFrom(const CQVFont& other) {
  m_bFixedSize = other.m_bFixedSize;
  m_crColour = other.m_crColour;
  m_nPixPerInch = other.m_nPixPerInch;
  m_nPointSize = other.m_nPointSize;
  m_nWeight = other.m_nWeight;
  m_bItalic = other.m_bItalic;
  m_bUnderline = other.m_bUnderline;
  m_nPitch = other.m_nPitch;
  m_nFamily = other.m_nFamily;
  m_strName = FirstChars(other.m_strName, kNameChars);
  m_strFace = FirstChars(other.m_strFace, kNameChars);
  // Copies the LogFont itself, so the two objects never share one. If the other has none, this
  // object keeps its own.
  if (other.m_pFont) SetFont(*other.m_pFont);
}

void CQVFont::OutputFontBlock(CDataStream& s) const {
  if (!m_pFont) return;
  char buf[32];
  s.OutputTag("[FONT]");
  s.OutputKey("Name", m_strName);
  s.OutputKey("FaceName", m_pFont->lfFaceName);
  s.OutputKey("Font", plat::FormatLogFont(*m_pFont));
  s.OutputInt("PointSize", "%ld", m_nPointSize);
  s.OutputInt("FixedSize", "%ld", m_bFixedSize);
  // The narrowing to signed 32 bits writes 0xFFFFFFFF as -1.
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(static_cast<int32_t>(m_crColour)));
  s.OutputKey("Colour", buf);
  s.OutputTag("[ENDFONT]");
}

bool CQVFont::InputFontBlock(CDataStream& s) {
  // A missing block is no error: the font stays as it is and the stream is left for the next
  // reader.
  if (!s.IsNextKey("[FONT]")) return true;
  s.InputTag("[FONT]");
  // Values are gathered in a copy, and m_pFont takes it only once the end tag has been read.
  plat::LogFont lf = m_pFont ? *m_pFont : plat::LogFont{};
  // A refused block falls back to a font built from the fields, with the flag and colour held
  // across CreateFont. A name or point size already read stays.
  auto fail = [this] {
    const int32_t fixedSize = m_bFixedSize;
    const uint32_t colour = m_crColour;
    CreateFont();
    m_bFixedSize = fixedSize;
    m_crColour = colour;
    return false;
  };
  std::string value;
  if (s.IsNextKey("Name")) {
    s.InputString("Name", value);
    // Longer values than the Windows buffer are refused rather than cut silently.
    if (value.size() > kValueChars) return fail();
    SetName(value);
  }
  if (!s.InputString("FaceName", value) || value.size() > plat::kMaxFaceName) return fail();
  plat::SetFaceName(lf, value);
  if (!s.InputString("Font", value) || value.size() > kValueChars) return fail();
  if (!plat::ParseLogFont(value, lf) || !s.TakeFont(lf)) return fail();
  // A block without PointSize gets 10 points, not the size the object had before.
  int32_t points = 10;
  if (s.IsNextKey("PointSize") && !s.InputValue("PointSize", "%d", &points, qvfile::FieldKind::pixels)) return fail();
  m_nPointSize = points;
  if (!s.ReadInt("FixedSize", m_bFixedSize, qvfile::FieldKind::code)) return fail();
  // Written signed, read as the unsigned colour it stands for (a negative one wraps).
  if (!s.InputValue("Colour", "%lu", &m_crColour, qvfile::FieldKind::colour)) return fail();
  if (!s.InputTag("[ENDFONT]")) return fail();
  // Replaces the height from the Font value with one for this object's resolution: 10 points saved
  // as -17 at 120 pixels per inch become -13 at 96.
  lf.lfHeight = FontHeightFor(m_nPointSize, m_nPixPerInch);
  SetFont(lf);
  return true;
}

}  // namespace qvmfc
