/*
 * Converts paths between full form and the stored form relative to a base folder. Both directions
 * first pass their input through ToStoredForm, so the logic in between deals with backslashes
 * only. MakeRelativePath splits off the drives and compares folders; MakeFullPath undoes its "."
 * and ".." prefixes.
 */
#include "foundation/files/pathutil.h"

#include "foundation/files/textutil.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>

namespace {

void StripTrailingBackslashes(std::string& p) {
  while (!p.empty() && p.back() == '\\') p.pop_back();
}

// A path's drive and the rest after it: a letter for "C:...", '*' for a path rooted
// at a single "\" (this system's one drive), 0 for no drive (relative, network share).
char SplitDrive(const std::string& p, std::string& rest) {
  // "c:\Maps" gives 'C' and "\Maps"; "C:x.txt" gives 'C' and "x.txt", a rest without a root.
  if (p.size() >= 2 && p[1] == ':') {
    rest = p.substr(2);
    return static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
  }
  if (!p.empty() && p[0] == '\\' && (p.size() < 2 || p[1] != '\\')) {
    rest = p;
    return '*';
  }
  rest.clear();
  return 0;
}

size_t CountBackslashes(const std::string& s, size_t from) {
  return from >= s.size() ? 0 : static_cast<size_t>(std::count(s.begin() + from, s.end(), '\\'));
}

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

std::string GetExtensionPart(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string GetExtension(const char* path) { return GetExtensionPart(path ? path : ""); }

std::string GetFolderPart(const std::string& path) {
  size_t sep = plat::LastSeparator(path);
  // A file directly under the root and a bare name both give an empty folder.
  return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

std::string GetPathFolder(const char* path) { return GetFolderPart(path ? path : ""); }

std::string GetFileNamePart(const std::string& path) {
  size_t sep = plat::LastSeparator(path);
  if (sep != std::string::npos) return path.substr(sep + 1);
  size_t colon = path.find(':');
  return colon == std::string::npos ? path : path.substr(colon + 1);
}

std::string PrefixDotBackslash(const std::string& text) { return ".\\" + text; }

std::string MakeRelativePath(const std::string& baseIn, const std::string& pathIn) {
  if (pathIn.empty() || pathIn[0] == '.') return pathIn;
  std::string base = plat::ToStoredForm(baseIn), path = plat::ToStoredForm(pathIn);
  std::string b, p;
  char bd = SplitDrive(base, b), pd = SplitDrive(path, p);
  // Only a drive-only or rooted base on the same drive makes a path relative.
  if (!bd || !pd || !(b.empty() || b[0] == '\\')) return path;
  // '*' goes with any letter, so only two different letters count as different drives.
  if (bd != pd && bd != '*' && pd != '*') return path;
  StripTrailingBackslashes(b);
  if (b.empty()) return ".\\" + (!p.empty() && p[0] == '\\' ? p.substr(1) : p);
  // A path relative to the drive's current folder.
  if (p.empty() || p[0] != '\\') return Repeat("..\\", CountBackslashes(b, 0)) + p;

  size_t last = p.rfind('\\');
  std::string folder = last == 0 ? std::string("\\") : p.substr(0, last);
  // Upper-cased copies serve the comparison only; the result is cut from p and keeps its spelling.
  std::string folderUp = folder, baseUp = b;
  MakeUpper(folderUp);
  MakeUpper(baseUp);
  if (folderUp == baseUp) return GetFileNamePart(path);
  size_t i = 0;
  while (i < baseUp.size() && i < folderUp.size() && folderUp[i] == baseUp[i]) ++i;
  // The separator test keeps "\Project" from passing as a subfolder of "\Proj". With that base,
  // "\Proj\Maps\m.bmp" gives ".\Maps\m.bmp".
  if (i == baseUp.size() && i < folder.size() && folder[i] == '\\') return ".\\" + p.substr(i + 1);
  // Goes back to the last shared separator, since a match may end inside a name. For base
  // "\Work\Proj" and "\Work\Other\b.txt" the texts differ at 6, cut is 5, and one climb gives
  // "..\Other\b.txt".
  size_t cut = p.rfind('\\', i == 0 ? 0 : i - 1);
  if (cut == std::string::npos) cut = 0;
  return Repeat("..\\", 1 + CountBackslashes(b, i)) + p.substr(cut + 1);
}

std::string MakeFullPath(const std::string& baseIn, const std::string& storedIn) {
  if (baseIn.empty() || storedIn.empty()) return storedIn;
  std::string base = plat::ToStoredForm(baseIn), stored = plat::ToStoredForm(storedIn);
  // Joining adds its own separator, so the base must not end in one.
  StripTrailingBackslashes(base);
  std::string result;
  bool dotted = stored.compare(0, 2, ".\\") == 0;
  if (dotted) stored.erase(0, 2);
  if (!stored.empty() && stored[0] == '.') {
    // Each climb cuts the base back by one folder; a bare drive stays.
    while (stored.compare(0, 3, "..\\") == 0) {
      stored.erase(0, 3);
      size_t sep = base.rfind('\\');
      // From "C:\Proj\Run", "..\Maps\m.bmp" cuts the base to "C:\Proj" and gives
      // "C:\Proj\Maps\m.bmp".
      if (sep != std::string::npos) base.resize(sep);
    }
    result = base + "\\" + stored;
  } else if (dotted || stored.find_first_of("\\:") == std::string::npos) {
    result = base + "\\" + stored;
  } else {
    result = stored;  // absolute, or relative with folders but no ".\\"
  }
  // Tests the base as passed in, because the converted copy no longer shows which form the caller
  // uses.
  if (baseIn[0] == '/') std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}
