#pragma once
// The check a map file passes before it joins a map group: it must open as an image and
// carry a georeference (its own or a world file's), and a very large image needs the
// user's consent (a Yes/No question through plat::MessageBox).
#include "foundation/errors/errorbase.h"

#include <string>

class CMapCheck {
public:
  // True when the map may be used. Otherwise the message says why, for the caller to show:
  // the image error's text (10002 missing, 10022 unreadable) for a file that does not open.
  // The message is emptied first. With listAdvice (a check of a whole list) a map that
  // has no georeference or was declined as very large also gets the advice to delete it
  // from the list or cancel; a check of one chosen file leaves that out.
  bool IsOK(const std::string& path, std::string& message, bool listAdvice = true);

  qv::ErrorBase m_error;  // the image error of the last refused file that did not open
};
