#include "platform/ui/application.h"

#include "platform/registry.h"

#include <QByteArray>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <clocale>
#include <memory>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

void RestoreCLocale() {
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
}

struct SingleInstance::Impl {
  std::string name;
  std::unique_ptr<QLocalServer> server;
  std::function<void(const std::vector<std::string>&)> handler;

  // The later instance may have written and gone before the connection is picked up,
  // so the bytes are read at once as well as on readyRead.
  void Serve(QLocalSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    auto tryRead = [this, socket, buffer] {
      buffer->append(socket->readAll());
      if (buffer->size() > (1 << 16)) {  // not one of ours
        socket->abort();
        return;
      }
      QDataStream in(*buffer);
      in.startTransaction();
      QStringList list;
      in >> list;
      if (!in.commitTransaction()) return;
      buffer->clear();
      std::vector<std::string> args;
      for (const auto& a : list) args.push_back(a.toStdString());
      if (handler) handler(args);
      socket->disconnectFromServer();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, tryRead);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    tryRead();
  }
};

SingleInstance::SingleInstance(const std::string& appName) : d_(std::make_unique<Impl>()) {
  std::string safe;
  for (char c : appName) safe.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  // One instance per user settings scope: programs started with scopes of their own (tests,
  // a second installation) never meet.
  const std::string scope = RegStoreFolder(RegRoot::CurrentUser);
  char tag[17];
  std::snprintf(tag, sizeof tag, "%016llx",
                static_cast<unsigned long long>(std::hash<std::string>{}(scope)));
  d_->name = "quorvane-" + safe + "-" + std::to_string(getuid()) + "-" + std::string(tag, 8);
  // In the user's private runtime folder when there is one: a program that ends without
  // closing (killed, or a failed scripted run) leaves nothing in the shared temporary
  // folder, and the folder goes with the user's session.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    const std::string path = std::string(runtime) + "/" + d_->name;
    if (path.size() < sizeof(sockaddr_un{}.sun_path)) d_->name = path;
  }
}

SingleInstance::~SingleInstance() = default;

const std::string& SingleInstance::ServerName() const { return d_->name; }

void SingleInstance::SetActivateHandler(
    std::function<void(const std::vector<std::string>&)> handler) {
  d_->handler = std::move(handler);
}

bool SingleInstance::Claim(const std::vector<std::string>& args) {
  QString name = QString::fromStdString(d_->name);
  {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) {
      QStringList list;
      for (const auto& a : args) list << QString::fromStdString(a);
      QByteArray bytes;
      QDataStream out(&bytes, QIODevice::WriteOnly);
      out << list;
      probe.write(bytes);
      probe.waitForBytesWritten(1000);
      probe.disconnectFromServer();
      return false;
    }
  }
  // Nobody answered: a socket file left by a crashed instance is stale.
  QLocalServer::removeServer(name);
  d_->server = std::make_unique<QLocalServer>();
  d_->server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!d_->server->listen(name)) return true;  // run without the guard rather than not at all
  QObject::connect(d_->server.get(), &QLocalServer::newConnection, d_->server.get(), [this] {
    while (QLocalSocket* s = d_->server->nextPendingConnection()) d_->Serve(s);
  });
  return true;
}

}  // namespace plat
