/*
 * Opens AF_UNIX stream sockets by path, as client or listener, and checks the owner of a peer or
 * socket file. ConnectLocal and ListenLocal both start with FillLocalAddress, so an overlong path
 * is refused before a descriptor exists, and each closes its descriptor when a later step fails.
 */
#include "platform/localsocket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

bool FillLocalAddress(const std::string& path, sockaddr_un* addr) {
  // The terminating NUL must fit as well: in Linux's field of 108 bytes the longest path is 107
  // characters.
  if (path.size() >= sizeof addr->sun_path) return false;
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool PeerIsThisUser(int fd, int* pid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (pid) *pid = cred.pid;
  return cred.uid == geteuid();
}

bool IsPrivateSocket(const struct stat& sb) {
  return S_ISSOCK(sb.st_mode) && sb.st_uid == geteuid() && (sb.st_mode & 07777) == 0600;
}

int ConnectLocal(const std::string& path, bool nonBlocking) {
  sockaddr_un addr;
  if (!FillLocalAddress(path, &addr)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
  if (fd < 0) return -1;
  int rc;
  do {
    rc = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // close may change errno, so the reason connect failed is kept across it.
    const int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

int ListenLocal(const std::string& path, int backlog) {
  sockaddr_un addr;
  if (!FillLocalAddress(path, &addr)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  // The mode is set before listen, so nobody can connect under the one bind gave. bind has created
  // the file by now, so a failure here also unlinks it.
  if (chmod(path.c_str(), 0600) != 0 || listen(fd, backlog) != 0) {
    close(fd);
    unlink(path.c_str());
    return -1;
  }
  return fd;
}

}  // namespace plat
