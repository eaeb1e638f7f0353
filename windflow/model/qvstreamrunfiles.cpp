/*
 * Holds the files of one direction's run: two text listings, the model grids read as input and up
 * to three component grids written as output. OpenRunFiles comes first, since it sets the run base
 * from which the other paths are built. ReadModelGrid keeps the grid's coordinates for the end of
 * the component grids, and WriteComponentGrid takes one level per call, from 1 to the level count
 * given to SetGrid. Listing failures are only noted, while a component failure is kept as a number
 * and text for the model to pick up.
 */
#include "windflow/model/qvstreamrunfiles.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/stdiofile.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "windflow/model/modeltext.h"
#include "windflow/model/qvstreammodel.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// A short write that sets no errno is reported as EIO, so callers can turn errno into a cause
// straight after a false result.
bool Put(plat::AtomicWriter* f, const void* bytes, size_t n) {
  errno = 0;
  if (std::fwrite(bytes, 1, n, f->Stream()) == n) return true;
  if (errno == 0) errno = EIO;
  return false;
}

// Writes the low byte first whatever the host's order: 1024 becomes 00 04 00 00. Get32 is its
// inverse.
void Put32(uint8_t* at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  at[0] = static_cast<uint8_t>(u);
  at[1] = static_cast<uint8_t>(u >> 8);
  at[2] = static_cast<uint8_t>(u >> 16);
  at[3] = static_cast<uint8_t>(u >> 24);
}

int32_t Get32(const uint8_t* at) {
  return static_cast<int32_t>(uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 |
                              uint32_t{at[3]} << 24);
}

// Both tables are indexed by the slot that SlotOf gives, so the three must keep one order.
const char* const kComponentExt[3] = {".FHU", ".FHV", ".FRU"};
const char* const kComponentType[3] = {"FHU1", "FHV1", "FRU1"};

int SlotOf(int component) {
  switch (component) {
    case QvStreamRunFiles::kFHU:
      return 0;
    case QvStreamRunFiles::kFHV:
      return 1;
    case QvStreamRunFiles::kFRU:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

QvStreamRunFiles::QvStreamRunFiles() = default;

QvStreamRunFiles::~QvStreamRunFiles() { CloseRunFiles(); }

// Cut or padded to exactly 80 characters, the room the title has in the component grid header.
void QvStreamRunFiles::SetTitle(const std::string& runName, const std::string& title) {
  m_strRunName = runName;
  m_strTitle = title.substr(0, 80);
  m_strTitle.resize(80, ' ');
}

// nk also decides which level completes a component grid, so this must be set before level 1 is
// written.
void QvStreamRunFiles::SetGrid(int ni, int nj, int nk, const float* heights) {
  m_ni = ni;
  m_nj = nj;
  m_nk = nk;
  m_heights.assign(heights, heights + (nk > 0 ? nk : 0));
}

// A missing file counts as a failed write. The error is only remembered, so a listing problem does
// not stop the calculation.
void QvStreamRunFiles::Append(qvio::StdioFile* file, const std::string& text) {
  if (!file || !file->WriteText(qvflow::WithCrLf(text))) m_nWriteError = kListingWriteError;
}

// Any earlier run's files are closed first. Failure to open either listing gives 3, and the caller
// then closes whatever did open.
int QvStreamRunFiles::OpenRunFiles(float direction, const std::string& runBase) {
  CloseRunFiles();
  m_strRunBase = runBase;
  m_nComponentError = 0;
  m_strComponentError.clear();
  m_pHeights = std::make_unique<qvio::StdioFile>();
  if (!m_pHeights->Open(runBase + ".res", qvio::StdioFile::modeWrite)) return 3;
  m_pListing = std::make_unique<qvio::StdioFile>();
  if (!m_pListing->Open(runBase + ".flo", qvio::StdioFile::modeWrite)) return 3;
  Append(m_pListing.get(), qvflow::Format(" m_qvname : %s\n", (runBase + ".flo").c_str()));
  Append(m_pListing.get(), qvflow::Format(" dwdir=%8.2f\n", direction));
  return 0;
}

void QvStreamRunFiles::WriteListing(const QvStreamModel& m, const std::string& runBase,
                                    float direction) {
  (void)runBase;
  qvio::StdioFile* f = m_pListing.get();
  Append(f, m_strTitle);
  Append(f, "\n Run data\n");
  Append(f, "    RUNNAME     DWDIR\n");
  Append(f, qvflow::Format("   %8s%10.1f\n", m_strRunName.c_str(), direction));
  Append(f, "         XW        XE        YS        YN\n");
  Append(f, qvflow::Format(" %10.2f%10.2f%10.2f%10.2f\n", -m.Lx / 2, m.Lx / 2, -m.Ly / 2, m.Ly / 2));
  Append(f, "         NI        NJ\n");
  Append(f, qvflow::Format(" %10d%10d\n", m.NI, m.NJ));
  Append(f, " Set data\n");
  Append(f, "         NK     NPRNT       IF0      ICOS\n");
  Append(f, qvflow::Format(" %10d%10d%10d%10d\n", m.NK, m.NPRNT, m.IF0, m.ICOS));
  Append(f, "     VONKAR     SMALH      BIGL\n");
  Append(f, qvflow::Format(" %10.1f%10.1f%10.1f\n", m.VONKAR, m.SMALH, m.BIGL));
  Append(f, "         IU       Z0L    AMPLZ0       Z0U\n");
  Append(f, qvflow::Format(" %10d%10.3f%10.1f%10.3f\n", m.IU, m.Z0L, m.AMPLZ0, m.Z0U));
  Append(f, " Calculation heights\n");
  // Heights are numbered from 0 here, but from 1 in the .res file.
  for (int k = 0; k < m.NK; ++k) Append(f, qvflow::Format(" %10d%10.1f\n", k, m.heights[k]));
  Append(f, " Values calculated by QvStreamModel::Solve\n");
  Append(f, "         X0        XN        Y0        YN\n");
  Append(f, qvflow::Format(" %10.1f%10.1f%10.1f%10.1f\n", m.X0, m.XN, m.Y0, m.YN));
  Append(f, "         C1        C2        C3\n");
  // Literals, not read from the model: 0.135 is also written out in Solve and SolveRow, so a
  // change there must be repeated here.
  Append(f, qvflow::Format(" %10.4f%10.4f%10.4f\n", 0.135, 0.135, 0.5));
  Append(f, "       KMAX      EMAX\n");
  Append(f, qvflow::Format(" %10d%10.4f\n", 30, std::pow(10.0, -m.IF0)));
  Append(f, "         DX        DY  grid spacing in metres\n");
  Append(f, qvflow::Format(" %10.2f%10.2f\n", m.DX, m.DY));
  Append(f, "   EPSILONT  EPSILONR\n");
  Append(f, qvflow::Format(" %10.4f%10.4f\n", m.EPSILONT, m.EPSILONR));
  Append(f, "         GU\n");
  Append(f, qvflow::Format(" %10.4f\n\n", m.GU));
}

void QvStreamRunFiles::WriteHeightLine(const std::string& line) { Append(m_pHeights.get(), line); }

// Reads a 256-byte header and then ni x nj floats, with the caller's ni and nj deciding how much;
// field must have room for that many. Each failure shows its own "Grid check" text and gives
// false.
bool QvStreamRunFiles::ReadModelGrid(int kind, int ni, int nj, float* field) {
  const std::string path = m_strRunBase + (kind == 3 ? ".fth" : ".ftr");
  auto fail = [this](const char* text) {
    if (m_fnShow)
      m_fnShow(text);
    else
      plat::MessageBox(text);
    return false;
  };
  plat::File file;
  if (!file.Open(path, plat::OpenMode::Read)) return fail(kind == 3 ? "Grid check 0" : "Grid check 1");
  uint8_t header[256];
  if (file.Read(header, sizeof header) != sizeof header) return fail("Grid check 2");
  const size_t count = static_cast<size_t>(ni) * static_cast<size_t>(nj);
  if (file.Read(field, count * sizeof(float)) != count * sizeof(float)) return fail("Grid check g");
  m_ni = ni;
  m_nj = nj;
  // These two header words tell whether a block and the coordinates follow the values;
  // WriteComponentGrid sets the same pair. Coordinates are read into locals first, so a short file
  // leaves the stored ones unchanged.
  if (Get32(header + 252) > 0 && Get32(header + 248) == 4) {
    uint8_t block[256];
    if (file.Read(block, sizeof block) != sizeof block) return fail("Grid check 3");
    std::vector<float> x(static_cast<size_t>(ni)), y(static_cast<size_t>(nj));
    if (file.Read(x.data(), x.size() * 4) != x.size() * 4) return fail("Grid check 3 - xgrid");
    if (file.Read(y.data(), y.size() * 4) != y.size() * 4) return fail("Grid check 3 - ygrid");
    m_x = std::move(x);
    m_y = std::move(y);
  }
  return true;
}

// Keeps 10000 plus the cause, so cause 5 becomes 10005, with the generic cause standing in for 0
// or less. Dropping the writer makes later levels of this component return false.
bool QvStreamRunFiles::FailComponent(int slot, const std::string& path, int cause) {
  m_nComponentError = 10000 + (cause > 0 ? cause : plat::CauseGeneric);
  m_strComponentError =
      GetErrorNumberText(m_nComponentError, path, "QvStreamRunFiles::WriteComponentGrid()");
  m_pComponent[slot].reset();
  return false;
}

// Level 1 begins the file and writes the header, every level appends ni x nj packed floats, and
// level m_nk adds the trailer and commits. Levels must therefore come in order without gaps; with
// one level a single call does it all. An unknown component is ignored and counts as success.
bool QvStreamRunFiles::WriteComponentGrid(int component, int level, const float* field) {
  const int slot = SlotOf(component);
  if (slot < 0) return true;
  const std::string path = m_strRunBase + kComponentExt[slot];
  const size_t count = static_cast<size_t>(m_ni) * static_cast<size_t>(m_nj);
  if (level == 1) {
    m_pComponent[slot] = std::make_unique<plat::AtomicWriter>();
    m_strComponentPath[slot] = path;
    if (!m_pComponent[slot]->Begin(path))
      return FailComponent(slot, path, m_pComponent[slot]->Cause());
    if (slot == 0) Append(m_pListing.get(), qvflow::Format(" wname : %s\n", m_strRunBase.c_str()));
    Append(m_pListing.get(), qvflow::Format(" fname : %s\n", path.c_str()));
    uint8_t h[256] = {};
    std::memcpy(h, "IIDAGD01", 8);
    std::memcpy(h + 8, kComponentType[slot], 4);
    // The minimum guards against a title that was never set and is still shorter than 80.
    std::memcpy(h + 16, m_strTitle.data(), std::min<size_t>(80, m_strTitle.size()));
    // A fixed text, so the header does not change with the time of the run.
    std::memcpy(h + 96, "01-JAN-1997 12:00:00", 20);
    const int32_t fields[] = {256,  4 * m_ni, m_nj * m_nk + 3, 0, 0x00040004, 4 * m_ni, 0,
                              1,    m_ni,     1,               m_nj, 1,       m_nk,     m_ni,
                              m_nj, m_nk,     1,               1,    1,       0};
    // The 20 words fill bytes 116 to 195; what lies between them and byte 248 stays zero. For ni =
    // nj = 1024 and nk = 3 the second word is 4096 and the third 3075.
    for (size_t k = 0; k < sizeof fields / sizeof fields[0]; ++k) Put32(h + 116 + 4 * k, fields[k]);
    Put32(h + 248, 4);
    Put32(h + 252, 3);
    if (!Put(m_pComponent[slot].get(), h, sizeof h))
      return FailComponent(slot, path, plat::CauseFromErrno(errno));
  }
  plat::AtomicWriter* f = m_pComponent[slot].get();
  if (!f || !f->Stream()) return false;  // the failure was reported at level 1
  if (!Put(f, field, count * sizeof(float))) return FailComponent(slot, path, plat::CauseFromErrno(errno));
  if (level == m_nk) {
    uint8_t block[256] = {};
    Put32(block, m_ni);
    Put32(block + 4, m_nj);
    Put32(block + 8, m_nk);
    // Copies are padded with zeros, so the trailer has its full length even when the input grid
    // brought no coordinates.
    std::vector<float> x = m_x, y = m_y;
    x.resize(static_cast<size_t>(m_ni), 0.0f);
    y.resize(static_cast<size_t>(m_nj), 0.0f);
    // Stops at the first failed write, which keeps errno that of the failure. Commit comes only
    // after the whole trailer is written.
    bool ok = Put(f, block, sizeof block) && Put(f, x.data(), x.size() * 4) &&
              Put(f, y.data(), y.size() * 4) && Put(f, m_heights.data(), m_heights.size() * 4);
    if (!ok) return FailComponent(slot, path, plat::CauseFromErrno(errno));
    if (!f->Commit()) return FailComponent(slot, path, f->Cause());
    m_pComponent[slot].reset();
  }
  return true;
}

// Can be called repeatedly or with nothing open. A component grid that did not reach its last
// level is dropped here without a commit.
void QvStreamRunFiles::CloseRunFiles() {
  if (m_pListing) m_pListing->Close();
  if (m_pHeights) m_pHeights->Close();
  m_pListing.reset();
  m_pHeights.reset();
  for (auto& c : m_pComponent) c.reset();
}
