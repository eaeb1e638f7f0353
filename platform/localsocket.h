#pragma once
// Local (AF_UNIX) stream sockets of this user, as the automation layer and the
// single-instance guard use them. Every socket made here is close-on-exec, so a started
// program inherits none.
#include <string>

struct sockaddr_un;
struct stat;

namespace plat {

// Fills a socket address with the path; false when the path is too long for one.
bool FillLocalAddress(const std::string& path, sockaddr_un* addr);
// True when the peer of a connected socket runs as this user; sets its process id.
bool PeerIsThisUser(int fd, int* pid = nullptr);
// True for a socket (as lstat sees it) of this user with mode 0600.
bool IsPrivateSocket(const struct stat& sb);
// A new socket connected to path, non-blocking when asked; -1 with errno set otherwise
// (ECONNREFUSED: nobody listens; EAGAIN: the listener's backlog is full).
int ConnectLocal(const std::string& path, bool nonBlocking);
// A new non-blocking socket bound to path with mode 0600 and listening; -1 when any
// step fails (nothing is left at path then).
int ListenLocal(const std::string& path, int backlog);

}  // namespace plat
