/*
 * Builds a fully encoded file URL from a help file's path and topic, and hands it to the desktop
 * once the file has been found.
 */
#include "platform/ui/help.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/text.h"

#include <QDesktopServices>
#include <QUrl>

namespace plat {

std::string HelpUrl(const std::string& path, const std::string& topic) {
  QUrl url = QUrl::fromLocalFile(PathToQString(path));
  if (!topic.empty()) url.setFragment(ToQString(topic));
  return url.toString(QUrl::FullyEncoded).toStdString();
}

bool OpenHelp(const std::string& path, const std::string& topic) {
  auto found = FindExisting(path);
  if (!found) {
    MessageBox("Could not open the help file " + path, {}, Buttons::Ok, Icon::Exclamation);
    return false;
  }
  // The URL uses the path FindExisting returned, not the one passed in.
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(HelpUrl(*found, topic))));
}

}  // namespace plat
