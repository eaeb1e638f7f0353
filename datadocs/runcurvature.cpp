/*
 * Opens a module's run files one after another through a single document object, sorts them into
 * on, off and failed, and words the result for the user.
 */
#include "datadocs/runcurvature.h"

#include "datadocs/keyio.h"
#include "datadocs/qvdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

using qvdd::Fmt;

CRunCurvatureCount CountRunCurvature(CQVData& run, const std::string& folder,
                                     const std::string& pattern,
                                     const std::function<bool()>& curvatureOn) {
  CRunCurvatureCount c;
  for (const plat::DirEntry& e : plat::ListFolder(folder, pattern)) {
    if (e.isFolder) continue;
    ++c.total;
    bool read;
    {
      plat::ScopedScriptedMessages quiet;  // counted, not reported one by one
      read = run.OnOpenDocument(plat::JoinPath(folder, e.name));
    }
    // curvatureOn looks at the run just read, so it is asked only after a successful read and
    // before the reset below.
    if (!read)
      ++c.failed;
    else if (curvatureOn())
      ++c.on;
    else
      ++c.off;
    run.ResetData();
  }
  return c;
}

std::string RunCurvatureMessage(const CRunCurvatureCount& c, const std::string& kind) {
  const std::string failedLine =
      Fmt("%ld %s", c.failed, "files failed on opening and were not checked.");
  // Disagreement goes first: 3 on, 1 off and 1 failed give this text with the failed line added,
  // while 4 on and 1 failed give the shorter one below.
  if (c.on > 0 && c.off > 0)
    return "There is inconsistency in the " + kind + " Earth's curvature setting.\n\n" +
           Fmt("%s %ld %s\n\n", "There are", c.total, (kind + " files.").c_str()) +
           Fmt("%ld %s\n", c.on, "have Earth's curvature set to on.") +
           Fmt("%ld %s\n", c.off, "have Earth's curvature set to off.") +
           (c.failed ? failedLine : "");
  if (c.failed > 0)
    return Fmt("%ld %s", c.total, "run files have been checked ") +
           "for consistency of Earth's curvature setting.\n\n" + failedLine;
  return {};
}
