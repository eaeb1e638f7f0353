/*
 * Holds the one error list, fills it from the program folder and turns numbers or error objects
 * into messages. Composing uses the list's own number, subject and where fields, so a composed
 * message replaces the error the list held. Until LoadErrorNumberFile has run, a number without a
 * stored text reads just "Error number" and its value.
 */
#include "foundation/errors/errorlist.h"

#include "foundation/files/filesearch.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/paths.h"

#include <vector>

qv::ErrorList& GetErrorList() {
  static qv::ErrorList list;
  // Every operation a planner starts reports its own errors, not one left from the last.
  static const bool cleared = [] {
    // The static flag registers the hook once, on the first call; the list is static, so the
    // lambda needs no capture.
    plat::AddOperationStartHook([] { list.ClearError(); });
    return true;
  }();
  (void)cleared;
  return list;
}

void LoadErrorNumberFile() {
  std::string folder = GetGlobalVars().GetFolder("QVExe");
  if (folder.empty()) return;
  if (!plat::IsPlainFile(folder + "/ErrorNumber.h")) {
    plat::MessageBox(
        "ErrorNumber.h resource has not been found.\n\nYou can continue but please inform "
        "Kelmor.");
  }
  std::vector<std::string> names;
  CFileSearch search;
  search.FindFiles(folder + "/*ErrorNumber.h", names);
  qv::ErrorList& list = GetErrorList();
  for (const auto& name : names) {
    if (list.Load(folder + "/" + name)) continue;
    plat::MessageBox(list.GetText());
    // The message is taken before this, since clearing removes the number it is built from.
    list.ClearError();
  }
}

std::string GetErrorNumberText(int32_t number, const char* subject, const char* where) {
  // 2 becomes 10002, 0 becomes 10000 and -5 becomes 9995; only numbers of -10000 or less reach the
  // branch below.
  if (number < 10000) number += 10000;
  if (number < 1) {
    std::string text = "There is no error number registered";
    if (where && *where) {
      text += " in ";
      text += where;
    } else {
      text += ".";
    }
    return text;
  }
  qv::ErrorList& list = GetErrorList();
  list.SetError(number, subject, where);
  return list.GetText();
}

std::string GetErrorNumberText(int32_t number, const std::string& subject,
                               const std::string& where) {
  return GetErrorNumberText(number, subject.c_str(), where.c_str());
}

std::string GetErrorBaseText(const qv::ErrorBase& error) {
  qv::ErrorList& list = GetErrorList();
  // Copies the given-text flag as well, so an error from SetErrorText keeps its whole text. The
  // list's stored texts stay.
  list.CopyError(error);
  return list.GetText();
}
