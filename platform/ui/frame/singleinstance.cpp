#include "platform/ui/frame/application.h"

#include "platform/automation.h"
#include "platform/localsocket.h"

#include <QByteArray>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

void RestoreCLocale() {
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
}

namespace {

bool SendAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Connects to the first instance's socket within the time given; -1 when it is not
// there, not this user's, or does not answer.
int ConnectToFirst(const std::string& path, int milliseconds) {
  struct stat sb;
  if (lstat(path.c_str(), &sb) != 0 || !IsPrivateSocket(sb)) return -1;
  int fd = ConnectLocal(path, true);
  // A full backlog: the first instance is busy; try again for a while.
  for (int waited = 0; fd < 0 && errno == EAGAIN && waited < milliseconds; waited += 20) {
    usleep(20000);
    fd = ConnectLocal(path, true);
  }
  if (fd >= 0 && !PeerIsThisUser(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// The name belongs to whoever holds the lock file beside it: the kernel lets the lock go
// when that program ends however it ends, so a killed instance never keeps it, and the
// holder alone binds or removes the socket. Both lie in the automation folder of the
// settings scope (mode 0700), so instances of other scopes never meet.
struct SingleInstance::Impl {
  std::string name;  // the socket's path; empty when the folder was refused
  int lock = -1;
  std::unique_ptr<QLocalServer> server;
  std::function<void(const std::vector<std::string>&)> handler;

  ~Impl() {
    if (server) {
      server->close();
      server.reset();
      unlink(name.c_str());
    }
    if (lock >= 0) close(lock);
  }

  // Binds the socket (the lock is held) and hands it to a local server.
  bool Listen() {
    unlink(name.c_str());  // left by an instance that was killed
    const int fd = ListenLocal(name, 8);
    if (fd < 0) return false;
    server = std::make_unique<QLocalServer>();
    if (!server->listen(qintptr(fd))) {
      server.reset();
      close(fd);
      unlink(name.c_str());
      return false;
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] {
      while (QLocalSocket* s = server->nextPendingConnection()) {
        if (!PeerIsThisUser(int(s->socketDescriptor()))) {
          s->abort();
          s->deleteLater();
          continue;
        }
        Serve(s);
      }
    });
    return true;
  }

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
  std::string folder;
  if (AutomationFolder(&folder) == AutoStatus::Ok) d_->name = folder + "/" + safe;
}

SingleInstance::~SingleInstance() = default;

const std::string& SingleInstance::ServerName() const { return d_->name; }

void SingleInstance::SetActivateHandler(
    std::function<void(const std::vector<std::string>&)> handler) {
  d_->handler = std::move(handler);
}

bool SingleInstance::Take() {
  if (d_->lock >= 0) return true;
  // A folder refused or a lock that cannot be had: run without the guard rather than not
  // at all.
  if (d_->name.empty()) return true;
  const int fd =
      open((d_->name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
  }
  d_->lock = fd;
  d_->Listen();  // without the socket a later start still finds the name taken
  return true;
}

bool SingleInstance::Claim(const std::vector<std::string>& args) {
  if (Take()) return true;
  // Another instance holds the name. One that is still starting has no socket yet; this
  // start ends all the same, without raising anything.
  const int fd = ConnectToFirst(d_->name, 1000);
  if (fd < 0) return false;
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << list;
  SendAll(fd, bytes);
  close(fd);
  return false;
}

}  // namespace plat
