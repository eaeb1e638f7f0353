#include "platform/automation.h"

#include "platform/localsocket.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <pwd.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace plat {

// ---- values ----

Variant Variant::FromInt(int32_t value) {
  Variant v;
  v.kind_ = VarKind::Int;
  v.int_ = value;
  return v;
}

Variant Variant::FromBool(bool value) {
  Variant v;
  v.kind_ = VarKind::Bool;
  v.int_ = value ? 1 : 0;
  return v;
}

Variant Variant::FromString(std::string text) {
  Variant v;
  v.kind_ = VarKind::String;
  v.text_ = std::move(text);
  return v;
}

Variant Variant::NullString() {
  Variant v;
  v.kind_ = VarKind::NullString;
  return v;
}

const char* AutoStatusText(AutoStatus status) {
  switch (status) {
    case AutoStatus::Ok:
      return "ok";
    case AutoStatus::Absent:
      return "the document is not running";
    case AutoStatus::Refused:
      return "the automation folder or socket is not this user's own";
    case AutoStatus::PeerGone:
      return "the other program ended during the call";
    case AutoStatus::UnknownMember:
      return "unknown member";
    case AutoStatus::BadArguments:
      return "bad arguments";
    case AutoStatus::Protocol:
      return "malformed automation message";
    case AutoStatus::Fault:
      return "the other program failed in the call";
    case AutoStatus::BadIdentifier:
      return "bad object identifier";
    case AutoStatus::SystemError:
      return "automation socket error";
    case AutoStatus::InUse:
      return "another running program holds the document's name";
  }
  return "unknown automation status";
}

namespace {

// ---- wire form ----
// A frame: body length (uint32 LE), then the body. A call body: 1, dispatch id (int32),
// argument count (uint8), the values. A reply body: 2, status (int32), one value.
// A value: kind (uint8), then an int32 for an integer, a byte for a Boolean, a length
// (uint32) and the bytes for a string, nothing for an empty value or a null string.
constexpr uint8_t kFrameCall = 1;
constexpr uint8_t kFrameReply = 2;
constexpr size_t kMaxValueBytes = 1 + 4 + kMaxAutomationText;
constexpr size_t kMaxFrame = 1 + 4 + 1 + kMaxAutomationArgs * kMaxValueBytes;
constexpr int kBacklog = 16;

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// False when the text is too long to travel.
bool PutValue(std::string& s, const Variant& v) {
  s.push_back(static_cast<char>(v.Kind()));
  switch (v.Kind()) {
    case VarKind::Int:
      PutU32(s, static_cast<uint32_t>(v.Int()));
      break;
    case VarKind::Bool:
      s.push_back(v.Bool() ? 1 : 0);
      break;
    case VarKind::String:
      if (v.Text().size() > kMaxAutomationText) return false;
      PutU32(s, static_cast<uint32_t>(v.Text().size()));
      s += v.Text();
      break;
    case VarKind::Empty:
    case VarKind::NullString:
      break;
  }
  return true;
}

void PutLength(std::string& frame) {
  std::string len;
  PutU32(len, static_cast<uint32_t>(frame.size()));
  frame.insert(0, len);
}

class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}
  bool U8(uint8_t* v) {
    if (pos_ + 1 > s_.size()) return false;
    *v = static_cast<uint8_t>(s_[pos_++]);
    return true;
  }
  bool U32(uint32_t* v) {
    if (pos_ + 4 > s_.size()) return false;
    uint32_t r = 0;
    for (int i = 0; i < 4; ++i) r |= uint32_t(static_cast<uint8_t>(s_[pos_ + i])) << (8 * i);
    pos_ += 4;
    *v = r;
    return true;
  }
  bool Value(Variant* v) {
    uint8_t kind = 0;
    if (!U8(&kind)) return false;
    switch (static_cast<VarKind>(kind)) {
      case VarKind::Empty:
        *v = Variant();
        return true;
      case VarKind::NullString:
        *v = Variant::NullString();
        return true;
      case VarKind::Int: {
        uint32_t x = 0;
        if (!U32(&x)) return false;
        *v = Variant::FromInt(static_cast<int32_t>(x));
        return true;
      }
      case VarKind::Bool: {
        uint8_t b = 0;
        if (!U8(&b) || b > 1) return false;
        *v = Variant::FromBool(b != 0);
        return true;
      }
      case VarKind::String: {
        uint32_t n = 0;
        if (!U32(&n) || n > kMaxAutomationText || pos_ + n > s_.size()) return false;
        *v = Variant::FromString(s_.substr(pos_, n));
        pos_ += n;
        return true;
      }
    }
    return false;
  }
  bool AtEnd() const { return pos_ == s_.size(); }

 private:
  const std::string& s_;
  size_t pos_ = 0;
};

// 1 with a whole frame's body taken out of the buffer, 0 when more bytes are needed,
// -1 for a length of zero or beyond the bound.
int TakeFrame(std::string& buf, std::string* body) {
  if (buf.size() < 4) return 0;
  uint32_t n = 0;
  Reader(buf).U32(&n);
  if (n == 0 || n > kMaxFrame) return -1;
  if (buf.size() < 4 + size_t(n)) return 0;
  body->assign(buf, 4, n);
  buf.erase(0, 4 + size_t(n));
  return 1;
}

// Reads what is there now. Sets closed at end of stream or on an error.
void ReadAvailable(int fd, std::string& buf, bool* closed) {
  char chunk[65536];
  while (buf.size() <= 4 + kMaxFrame) {
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      buf.append(chunk, size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    *closed = true;
    return;
  }
}

// ---- the served side ----

struct Listener {
  uint32_t reg = 0;
  std::string classId;
  std::string path;
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  AutomationObject* object = nullptr;
};

struct Conn {
  uint64_t id = 0;
  uint32_t reg = 0;
  int fd = -1;
  bool held = false;  // a whole call waits behind the gate
  int busy = 0;       // calls of this connection being answered now
  int pid = 0;        // the caller's process
  std::string in;
};

constexpr uint64_t kListenerTag = uint64_t(1) << 63;

void ForgetInheritedState();

struct State {
  State() { pthread_atfork(nullptr, nullptr, ForgetInheritedState); }
  int epfd = -1;
  std::vector<Listener> listeners;
  std::vector<std::shared_ptr<Conn>> conns;
  uint32_t nextReg = 1;
  uint64_t nextConn = 1;
  uint64_t tmpCounter = 0;
  AutomationCallGate gate;
  AutomationServedHook served;
  bool ownerSet = false;
  std::thread::id owner;
};

State& S() {
  static State state;
  return state;
}

// A forked child must not answer for its parent's objects: it drops them without
// touching the sockets, which stay the parent's.
void ForgetInheritedState() {
  State& s = S();
  for (auto& l : s.listeners) close(l.fd);
  for (auto& c : s.conns) {
    close(c->fd);
    c->fd = -1;
  }
  if (s.epfd >= 0) close(s.epfd);
  s.epfd = -1;
  s.listeners.clear();
  s.conns.clear();
  s.gate = nullptr;
  s.ownerSet = false;
}

void ClaimOwner() {
  State& s = S();
  if (!s.ownerSet) {
    s.ownerSet = true;
    s.owner = std::this_thread::get_id();
  }
}

bool OnOwnerThread() {
  const State& s = S();
  return s.ownerSet && s.owner == std::this_thread::get_id();
}

bool EnsureEpoll() {
  State& s = S();
  if (s.epfd < 0) s.epfd = epoll_create1(EPOLL_CLOEXEC);
  return s.epfd >= 0;
}

void Watch(int fd, uint64_t tag) {
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = tag;
  epoll_ctl(S().epfd, EPOLL_CTL_ADD, fd, &ev);
}

void CloseConn(const std::shared_ptr<Conn>& c) {
  State& s = S();
  if (c->fd >= 0) {
    epoll_ctl(s.epfd, EPOLL_CTL_DEL, c->fd, nullptr);
    close(c->fd);
    c->fd = -1;
  }
  std::erase(s.conns, c);
}

const Listener* FindListener(uint32_t reg) {
  for (const auto& l : S().listeners)
    if (l.reg == reg) return &l;
  return nullptr;
}

int ServeReady(int timeoutMs);

// Waits until fd is ready for the events, serving the registered objects meanwhile
// when called on their thread. Returns the fd's poll events.
short WaitReady(const int* fd, short events) {
  for (;;) {
    if (*fd < 0) return POLLNVAL;
    const bool serve = OnOwnerThread() && S().epfd >= 0;
    pollfd p[2] = {{*fd, events, 0}, {serve ? S().epfd : -1, POLLIN, 0}};
    int n = poll(p, serve ? 2 : 1, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return POLLERR;
    }
    if (p[0].revents) return p[0].revents;
    if (serve && p[1].revents) ServeReady(0);
  }
}

// Sends the whole frame; the fd is read afresh on each pass since a call served
// meanwhile may close it. False when the peer is gone.
bool SendAll(const int* fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    if (*fd < 0) return false;
    ssize_t n = send(*fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      short ev = WaitReady(fd, POLLOUT);
      if (ev & (POLLERR | POLLNVAL)) return false;
      continue;
    }
    return false;
  }
  return true;
}

AutoStatus CheckedStatus(AutoStatus st) {
  switch (st) {
    case AutoStatus::Ok:
    case AutoStatus::UnknownMember:
    case AutoStatus::BadArguments:
      return st;
    default:
      return AutoStatus::Fault;
  }
}

// Answers the whole calls waiting on a connection. Returns the number answered.
int ProcessConn(const std::shared_ptr<Conn>& c) {
  int served = 0;
  while (c->fd >= 0) {
    const Listener* l = FindListener(c->reg);
    if (!l) {
      CloseConn(c);
      break;
    }
    // Look at the call before taking it, so that a held one stays queued.
    std::string body;
    std::string peek = c->in;
    int r = TakeFrame(peek, &body);
    if (r < 0) {
      CloseConn(c);
      break;
    }
    if (r == 0) break;
    Reader rd(body);
    uint8_t type = 0, argc = 0;
    uint32_t dispId = 0;
    std::vector<Variant> args;
    bool ok = rd.U8(&type) && type == kFrameCall && rd.U32(&dispId) && rd.U8(&argc) &&
              argc <= kMaxAutomationArgs;
    for (uint8_t i = 0; ok && i < argc; ++i) {
      args.emplace_back();
      ok = rd.Value(&args.back());
    }
    if (!ok || !rd.AtEnd()) {
      CloseConn(c);
      break;
    }
    const std::string classId = l->classId;
    AutomationObject* object = l->object;
    if (S().gate && !S().gate(classId, static_cast<int32_t>(dispId), args)) {
      c->held = true;
      break;
    }
    c->held = false;
    c->in.swap(peek);  // taken: a call served from inside the member sees the rest

    Variant result;
    ++c->busy;
    AutoStatus st = CheckedStatus(object->Invoke(static_cast<int32_t>(dispId), args, result));
    --c->busy;
    std::string reply;
    reply.push_back(static_cast<char>(kFrameReply));
    PutU32(reply, static_cast<uint32_t>(st));
    if (st != AutoStatus::Ok) result.Clear();
    if (!PutValue(reply, result)) {
      reply.resize(1);
      PutU32(reply, static_cast<uint32_t>(AutoStatus::Fault));
      PutValue(reply, Variant());
    }
    PutLength(reply);
    ++served;
    const bool sent = SendAll(&c->fd, reply);
    if (S().served) {
      AutomationServedHook hook = S().served;  // a copy: the hook may replace itself
      hook(c->pid);
    }
    if (!sent) {
      CloseConn(c);
      break;
    }
  }
  return served;
}

void AcceptAll(const Listener& l) {
  State& s = S();
  for (;;) {
    int fd = accept4(l.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    int pid = 0;
    if (!PeerIsThisUser(fd, &pid)) {
      close(fd);
      continue;
    }
    auto c = std::make_shared<Conn>();
    c->pid = pid;
    c->id = s.nextConn++;
    c->reg = l.reg;
    c->fd = fd;
    s.conns.push_back(c);
    Watch(fd, c->id);
  }
}

int ServeConnReadable(uint64_t id) {
  std::shared_ptr<Conn> c;
  for (const auto& x : S().conns)
    if (x->id == id) c = x;
  if (!c || c->fd < 0) return 0;
  bool closed = false;
  ReadAvailable(c->fd, c->in, &closed);
  int served = ProcessConn(c);
  // A caller that went away gets no answer; calls it left whole were still served.
  if (closed && c->fd >= 0) CloseConn(c);
  return served;
}

int ServeHeld() {
  int served = 0;
  std::vector<std::shared_ptr<Conn>> held;
  for (const auto& c : S().conns)
    if (c->held) held.push_back(c);
  for (const auto& c : held) {
    c->held = false;
    served += ProcessConn(c);
  }
  return served;
}

int ServeReady(int timeoutMs) {
  State& s = S();
  if (s.epfd < 0) return 0;
  epoll_event ev[32];
  int n = epoll_wait(s.epfd, ev, 32, timeoutMs);
  int served = 0;
  for (int i = 0; i < n; ++i) {
    const uint64_t tag = ev[i].data.u64;
    if (tag & kListenerTag) {
      if (const Listener* l = FindListener(static_cast<uint32_t>(tag))) AcceptAll(*l);
    } else {
      served += ServeConnReadable(tag);
    }
  }
  return served;
}

// Holds the folder's lock file for the scope of the object: names are placed, replaced
// and removed under it, so that two programs never both take a name they found stale.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      close(fd_);
      fd_ = -1;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Why the last refusal was given, for the programs to say.
std::mutex g_refusalMutex;
std::string g_refusal;

void SetRefusal(std::string text) {
  std::lock_guard<std::mutex> hold(g_refusalMutex);
  g_refusal = std::move(text);
}

std::string UserText(uid_t uid) {
  struct passwd pw, *found = nullptr;
  char buffer[1024];
  const std::string number = "uid " + std::to_string(uid);
  if (getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return "user " + std::string(found->pw_name) + " (" + number + ")";
  return "user " + number;
}

// True, with the reason kept, when the folder or socket at path is not this user's own
// one of its mode (0700, 0600).
bool IsRefused(const char* kind, const std::string& path, const struct stat& st) {
  const bool folder = std::strcmp(kind, "folder") == 0;
  const mode_t mode = folder ? 0700 : 0600;
  std::string why;
  if (folder ? !S_ISDIR(st.st_mode) : !S_ISSOCK(st.st_mode)) {
    why = S_ISLNK(st.st_mode) ? "it is a symbolic link" : folder ? "it is not a folder" : "it is not a socket";
  } else if (st.st_uid != geteuid()) {
    why = "it belongs to " + UserText(st.st_uid) + ", not to " + UserText(geteuid());
  } else if ((st.st_mode & 07777) != mode) {
    char text[64];
    std::snprintf(text, sizeof text, "its mode is %04o, not %04o", unsigned(st.st_mode & 07777), unsigned(mode));
    why = text;
  } else {
    return false;
  }
  SetRefusal("The automation " + std::string(kind) + " " + path + " is refused: " + why +
             ".\n\nThe programs of the suite cannot reach one another through it. Remove it, or "
             "start them with XDG_RUNTIME_DIR naming a folder of your own.");
  return true;
}

// True, with the reason kept, when the program at the other end of fd runs as another user.
bool IsRefusedPeer(int fd, const std::string& path) {
  if (PeerIsThisUser(fd)) return false;
  ucred cred{};
  socklen_t len = sizeof cred;
  const bool known = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0;
  SetRefusal("The program at the automation socket " + path + " is refused: it runs as " +
             (known ? UserText(cred.uid) : std::string("an unknown user")) + ", not as " +
             UserText(geteuid()) + ".");
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// 1 when a program listens on the socket, 0 when nobody does any more (or it is gone),
// -1 when that cannot be told. Never waits: a full backlog is a listener too.
int Listening(const std::string& path) {
  const int fd = ConnectLocal(path, true);
  if (fd >= 0) {
    close(fd);
    return 1;
  }
  if (errno == EAGAIN || errno == EINPROGRESS) return 1;
  return errno == ECONNREFUSED || errno == ENOENT ? 0 : -1;
}

// Puts the bound socket at tmp in the name's place (under the folder's lock). A name of
// this program's own is taken over; one of another program only when nobody listens on
// it any more.
AutoStatus PlaceSocket(const std::string& tmp, const std::string& path,
                       const std::vector<Listener>& mine) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (link(tmp.c_str(), path.c_str()) == 0) return AutoStatus::Ok;
    if (errno != EEXIST) return AutoStatus::SystemError;
    struct stat sb;
    if (lstat(path.c_str(), &sb) != 0) {
      if (errno == ENOENT) continue;
      return AutoStatus::SystemError;
    }
    for (const Listener& l : mine) {
      if (l.dev == sb.st_dev && l.ino == sb.st_ino)
        return rename(tmp.c_str(), path.c_str()) == 0 ? AutoStatus::Ok : AutoStatus::SystemError;
    }
    if (IsRefused("socket", path, sb)) return AutoStatus::Refused;
    const int live = Listening(path);
    if (live > 0) return AutoStatus::InUse;
    if (live < 0) return AutoStatus::SystemError;
    unlink(path.c_str());  // left by a program that ended without revoking
  }
  return AutoStatus::SystemError;
}

// A real directory of this user with mode 0700, made when missing.
AutoStatus PrivateFolder(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) == 0) {
    chmod(dir.c_str(), 0700);  // the umask may have taken bits away
  } else if (errno != EEXIST) {
    return AutoStatus::SystemError;
  }
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0) return AutoStatus::SystemError;
  return IsRefused("folder", dir, st) ? AutoStatus::Refused : AutoStatus::Ok;
}

// The longest name a socket gets in the folder: a GUID in braces.
constexpr size_t kLongestName = 38;
constexpr size_t kScopeDigits = 16;

std::string BaseFolder() {
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string dir = std::string(runtime) + "/quorvane-automation";
    // Socket addresses are short: a runtime folder too deep for them is not used.
    if (dir.size() + 1 + kScopeDigits + 1 + kLongestName < sizeof(sockaddr_un{}.sun_path))
      return dir;
  }
  return "/tmp/quorvane-" + std::to_string(geteuid());
}

AutoStatus SocketPath(const std::string& classId, std::string* id, std::string* folder,
                      std::string* path) {
  *id = NormaliseClassId(classId);
  if (id->empty()) return AutoStatus::BadIdentifier;
  AutoStatus st = AutomationFolder(folder);
  if (st != AutoStatus::Ok) return st;
  *path = *folder + "/" + *id;
  sockaddr_un addr;
  if (!FillLocalAddress(*path, &addr)) return AutoStatus::BadIdentifier;
  return AutoStatus::Ok;
}

}  // namespace

// ---- folder and identifiers ----

std::string AutomationRefusal() {
  std::lock_guard<std::mutex> hold(g_refusalMutex);
  return g_refusal;
}

AutoStatus AutomationFolder(std::string* folder) {
  const std::string base = BaseFolder();
  AutoStatus st = PrivateFolder(base);
  if (st != AutoStatus::Ok) return st;
  const std::string dir = base + "/" + AutomationScope();
  st = PrivateFolder(dir);
  if (st != AutoStatus::Ok) return st;
  if (folder) *folder = dir;
  return AutoStatus::Ok;
}

std::string AutomationScope() {
  namespace fs = std::filesystem;
  const std::string settings = RegStoreFolder(RegRoot::CurrentUser);
  std::error_code ec;
  std::string key = settings;
  if (key.empty() || key[0] != '/') key = (fs::current_path(ec) / key).string();
  // Asked on every lookup: the last answer is kept while the folder's spelling stays.
  static std::mutex mutex;
  static std::string lastKey, lastScope;
  std::lock_guard<std::mutex> hold(mutex);
  if (key == lastKey && !lastScope.empty()) return lastScope;
  fs::path canonical = fs::weakly_canonical(fs::path(key), ec);
  if (ec) canonical = fs::path(key).lexically_normal();
  std::string text = canonical.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char digits[kScopeDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  lastKey = key;
  lastScope = digits;
  return lastScope;
}

std::string NormaliseClassId(const std::string& classId) {
  if (classId.size() < 3 || classId.size() > 64 || classId.front() != '{' || classId.back() != '}')
    return {};
  std::string id = classId;
  for (size_t i = 1; i + 1 < id.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(id[i]);
    if (!std::isxdigit(ch) && ch != '-') return {};
    id[i] = static_cast<char>(std::toupper(ch));
  }
  return id;
}

// ---- registration ----

AutoStatus RegisterActiveObject(const std::string& classId, AutomationObject* object,
                                uint32_t* registration) {
  if (!object || !registration) return AutoStatus::BadArguments;
  *registration = 0;
  std::string id, folder, path;
  AutoStatus st = SocketPath(classId, &id, &folder, &path);
  if (st != AutoStatus::Ok) return st;
  State& s = S();
  ClaimOwner();
  if (!EnsureEpoll()) return AutoStatus::SystemError;

  // Bound under a private name, given its mode, then linked into place, so that a
  // caller never finds a socket of the wrong mode or one that does not listen yet, and a
  // name another program holds is never replaced.
  const std::string tmp =
      folder + "/.reg-" + std::to_string(getpid()) + "-" + std::to_string(++s.tmpCounter);
  sockaddr_un addr;
  if (!FillLocalAddress(tmp, &addr)) return AutoStatus::BadIdentifier;
  unlink(tmp.c_str());
  struct stat sb;
  const int fd = ListenLocal(tmp, kBacklog);
  bool ok = fd >= 0;
  if (ok) {
    FolderLock lock(folder);
    st = lock.Held() ? PlaceSocket(tmp, path, s.listeners) : AutoStatus::SystemError;
    ok = st == AutoStatus::Ok && lstat(path.c_str(), &sb) == 0;
    if (ok) unlink(tmp.c_str());  // the name keeps the socket
  } else {
    st = AutoStatus::SystemError;
  }
  if (!ok) {
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    return st == AutoStatus::Ok ? AutoStatus::SystemError : st;
  }
  Listener l;
  l.reg = s.nextReg++;
  if (s.nextReg == 0 || s.nextReg >= 0x7FFFFFFF) s.nextReg = 1;
  l.classId = id;
  l.path = path;
  l.fd = fd;
  l.dev = sb.st_dev;
  l.ino = sb.st_ino;
  l.object = object;
  s.listeners.push_back(l);
  Watch(fd, kListenerTag | l.reg);
  *registration = l.reg;
  return AutoStatus::Ok;
}

void RevokeActiveObject(uint32_t registration) {
  State& s = S();
  auto it = std::find_if(s.listeners.begin(), s.listeners.end(),
                         [&](const Listener& l) { return l.reg == registration; });
  if (it == s.listeners.end()) return;
  Listener l = *it;
  s.listeners.erase(it);
  std::vector<std::shared_ptr<Conn>> mine;
  for (const auto& c : s.conns)
    if (c->reg == registration) mine.push_back(c);
  for (const auto& c : mine) {
    if (c->busy == 0) {
      CloseConn(c);
    } else {
      // An object that revokes itself inside a member still answers that call; the
      // connection closes once the answer is sent.
      epoll_ctl(s.epfd, EPOLL_CTL_DEL, c->fd, nullptr);
      std::erase(s.conns, c);
    }
  }
  // Only our own socket goes: a later registration may have taken the name over. It
  // goes while it still listens, so nobody takes it for stale meanwhile.
  {
    FolderLock lock(FolderPart(l.path));
    struct stat sb;
    if (lstat(l.path.c_str(), &sb) == 0 && sb.st_dev == l.dev && sb.st_ino == l.ino)
      unlink(l.path.c_str());
  }
  epoll_ctl(s.epfd, EPOLL_CTL_DEL, l.fd, nullptr);
  close(l.fd);
}

// ---- lookup and calls ----

AutoStatus GetActiveObject(const std::string& classId, std::unique_ptr<ActiveObject>* object) {
  if (!object) return AutoStatus::BadArguments;
  object->reset();
  std::string id, folder, path;
  AutoStatus st = SocketPath(classId, &id, &folder, &path);
  if (st != AutoStatus::Ok) return st;
  struct stat sb;
  if (lstat(path.c_str(), &sb) != 0)
    return errno == ENOENT ? AutoStatus::Absent : AutoStatus::SystemError;
  if (IsRefused("socket", path, sb)) return AutoStatus::Refused;

  const int fd = ConnectLocal(path, false);
  if (fd < 0) {
    const int err = errno;
    if (err == ECONNREFUSED) {
      // Nobody listens: the registering program ended without revoking. The socket
      // goes, unless a new registration replaced it meanwhile.
      FolderLock lock(folder);
      struct stat again;
      if (lock.Held() && lstat(path.c_str(), &again) == 0 && SameFile(again, sb) &&
          Listening(path) == 0)
        unlink(path.c_str());
      return AutoStatus::Absent;
    }
    return err == ENOENT ? AutoStatus::Absent : AutoStatus::SystemError;
  }
  if (IsRefusedPeer(fd, path)) {
    close(fd);
    return AutoStatus::Refused;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  object->reset(new ActiveObject(fd));
  return AutoStatus::Ok;
}

ActiveObject::~ActiveObject() { Disconnect(); }

void ActiveObject::Disconnect() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  in_.clear();
}

AutoStatus ActiveObject::Invoke(int32_t dispId, const std::vector<Variant>& args, Variant* result) {
  if (result) result->Clear();
  if (fd_ < 0) return AutoStatus::PeerGone;
  if (args.size() > kMaxAutomationArgs) return AutoStatus::BadArguments;
  std::string frame;
  frame.push_back(static_cast<char>(kFrameCall));
  PutU32(frame, static_cast<uint32_t>(dispId));
  frame.push_back(static_cast<char>(args.size()));
  for (const auto& a : args)
    if (!PutValue(frame, a)) return AutoStatus::BadArguments;
  PutLength(frame);
  if (!SendAll(&fd_, frame)) {
    Disconnect();
    return AutoStatus::PeerGone;
  }

  std::string body;
  for (;;) {
    int r = TakeFrame(in_, &body);
    if (r < 0) {
      Disconnect();
      return AutoStatus::Protocol;
    }
    if (r > 0) break;
    short ev = WaitReady(&fd_, POLLIN);
    if (ev & POLLNVAL) {
      Disconnect();
      return AutoStatus::PeerGone;
    }
    bool closed = false;
    ReadAvailable(fd_, in_, &closed);
    if (closed) {
      // An answer sent just before the end still counts.
      if (TakeFrame(in_, &body) > 0) break;
      Disconnect();
      return AutoStatus::PeerGone;
    }
  }
  Reader rd(body);
  uint8_t type = 0;
  uint32_t status = 0;
  Variant value;
  if (!rd.U8(&type) || type != kFrameReply || !rd.U32(&status) ||
      status > static_cast<uint32_t>(AutoStatus::SystemError) || !rd.Value(&value) || !rd.AtEnd()) {
    Disconnect();
    return AutoStatus::Protocol;
  }
  const AutoStatus st = static_cast<AutoStatus>(status);
  if (st == AutoStatus::Ok && result) *result = std::move(value);
  return st;
}

// ---- serving ----

int ServeAutomation(int timeoutMs) {
  ClaimOwner();
  if (!EnsureEpoll()) return 0;
  int served = ServeHeld();
  served += ServeReady(served ? 0 : timeoutMs);
  return served;
}

int AutomationPollFd() {
  ClaimOwner();
  EnsureEpoll();
  return S().epfd;
}

void SetAutomationCallGate(AutomationCallGate gate) { S().gate = std::move(gate); }

void SetAutomationServedHook(AutomationServedHook hook) { S().served = std::move(hook); }

AutoStatus DispatchDriver::InvokeHelper(int32_t dispId, const std::vector<Variant>& args,
                                        Variant* result) {
  if (result) result->Clear();
  if (!dispatch_) return AutoStatus::Absent;
  AutoStatus st = dispatch_->Invoke(dispId, args, result);
  if (dispatch_ && !dispatch_->IsConnected()) dispatch_.reset();
  return st;
}

}  // namespace plat
