#pragma once
// Document automation between the running programs of the suite, in place of the
// running-object table and dispatch interfaces.
//
// Each registered object is a local (AF_UNIX) stream socket named by its identifier
// (the dispatch-interface GUID text, upper case) inside a folder of the user settings
// scope the program runs under: <base>/<scope>, the base being
// $XDG_RUNTIME_DIR/quorvane-automation (else, or when its socket paths would be too
// long, /tmp/quorvane-<uid>) and the scope a hash of the user settings folder. Programs
// started with one settings folder (a designer and the tools it starts, which inherit
// its environment) meet there; those of another settings folder, even of the same user
// and runtime folder, never do. Both folders must be real directories of this user with
// mode 0700 and each socket a socket of this user with mode 0600; anything else is
// refused, and both ends check the peer's user with SO_PEERCRED, so no other user can
// reach a document.
//
// A name belongs to the program that registered it for as long as that program lives:
// another program's registration of the same identifier is refused (InUse), and only a
// socket nobody listens on any more (its program ended without revoking) is replaced.
//
// A call is a dispatch id plus typed values; the answer is a status plus one value.
// Calls are synchronous: a busy server (inside a calculation or a modal dialog) holds
// the caller until it answers, and there is no timeout while the server lives; a
// server that ends or revokes its object fails the call at once. While a caller waits
// it keeps serving the calls that arrive for its own registered objects, because the
// programs call each other back.
//
// Threads: register, serve and revoke on one thread (the user-interface thread). A
// call made from that thread serves incoming calls while it waits; a call from any
// other thread only waits.
//
// Hooking into an event loop (the Qt layer's PumpMessages and main loop):
//  - AutomationPollFd() is one descriptor that turns readable whenever a connection or
//    a call waits for any registered object; put a QSocketNotifier (Read) on it and
//    call ServeAutomation(0) when it fires. The descriptor stays the same for the
//    life of the process.
//  - A throttled pump calls ServeAutomation(0) on each pass as well.
//  - SetAutomationCallGate installs a test that may hold a call back (for instance
//    one that would free what a running calculation uses): a held call stays queued
//    and its caller keeps waiting; call ServeAutomation(0) once the gate opens again,
//    since held calls do not make the descriptor readable.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// The kinds of value a call carries. A null string is not an empty string: it means
// "no text" (a document with no name answers one).
enum class VarKind : uint8_t { Empty = 0, Int = 1, Bool = 2, String = 3, NullString = 4 };

// Longest 8-bit text a value carries, and most arguments in one call; a frame beyond
// these is refused and its connection closed.
constexpr size_t kMaxAutomationText = 65535;
constexpr size_t kMaxAutomationArgs = 8;

// A value: empty, a 32-bit integer, a Boolean, an 8-bit string or a null string.
class Variant {
 public:
  Variant() = default;
  static Variant FromInt(int32_t value);
  static Variant FromBool(bool value);
  static Variant FromString(std::string text);
  static Variant NullString();

  VarKind Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == VarKind::Empty; }
  bool IsString() const { return kind_ == VarKind::String || kind_ == VarKind::NullString; }
  bool HasText() const { return kind_ == VarKind::String; }
  int32_t Int() const { return int_; }     // a Boolean reads as 0 or 1, other kinds as 0
  bool Bool() const { return int_ != 0; }  // true for a true Boolean or a non-zero integer
  const std::string& Text() const { return text_; }  // empty unless a string
  void Clear() { *this = Variant(); }
  bool operator==(const Variant& other) const = default;

 private:
  VarKind kind_ = VarKind::Empty;
  int32_t int_ = 0;
  std::string text_;
};

// Outcome of a registration, lookup or call.
enum class AutoStatus : int32_t {
  Ok = 0,
  Absent = 1,         // nothing registered under the identifier, or its program has ended
  Refused = 2,        // folder or socket of the wrong mode or owner, or a peer of another user
  PeerGone = 3,       // the server ended or revoked the object during the call
  UnknownMember = 4,  // the object has no member with that dispatch id
  BadArguments = 5,   // wrong number or kinds of arguments
  Protocol = 6,       // malformed or oversize frame
  Fault = 7,          // the server failed inside the member
  BadIdentifier = 8,  // not a GUID text, or a path too long for a socket
  SystemError = 9,    // a socket call failed (errno tells more)
  InUse = 10,         // another running program holds the identifier (never sent in a reply)
};
const char* AutoStatusText(AutoStatus status);

// What a program implements for each object it registers.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Handles one call; the result starts empty. Returns Ok, UnknownMember, BadArguments
  // or Fault; any other status reaches the caller as Fault.
  virtual AutoStatus Invoke(int32_t dispId, const std::vector<Variant>& args, Variant& result) = 0;
};

// The folder of this settings scope, created (with its base) with mode 0700 when
// missing. Refused when either is not a directory of this user with mode 0700 (it is
// never repaired: someone changed it).
AutoStatus AutomationFolder(std::string* folder);
// Why the last Refused was given: which folder or socket, or the peer behind which socket,
// and the reason, as a message for the user. Empty while nothing was refused.
std::string AutomationRefusal();
// The settings scope's name: 16 hexadecimal digits of the 64-bit FNV-1a hash of the user
// settings folder in its canonical form (absolute, symbolic links of its existing part
// resolved, "." and ".." taken out), so that every spelling of one folder is one scope.
std::string AutomationScope();
// Upper-case GUID text of an identifier ("{...}" with hexadecimal digits and hyphens),
// or empty when it is not one.
std::string NormaliseClassId(const std::string& classId);

// Registers an object under an identifier until it is revoked; the object must outlive
// its registration. InUse when another running program holds the identifier in this
// scope (its object stays the one found); a name left by a program that ended is taken.
// A later registration of this program's own takes its name over; revoking the earlier
// one then leaves the later one in place. On success sets the registration number
// (never 0).
AutoStatus RegisterActiveObject(const std::string& classId, AutomationObject* object,
                                uint32_t* registration);
// Ends a registration: its socket goes and its open connections close, so callers see
// PeerGone. Unknown numbers and 0 are ignored.
void RevokeActiveObject(uint32_t registration);

// A connection to a running object: what a dispatch pointer is to the class library.
class ActiveObject {
 public:
  ~ActiveObject();
  ActiveObject(const ActiveObject&) = delete;
  ActiveObject& operator=(const ActiveObject&) = delete;
  // Calls a member and waits for its answer (see the notes above on waiting). The
  // result is empty unless the status is Ok.
  AutoStatus Invoke(int32_t dispId, const std::vector<Variant>& args, Variant* result);
  bool IsConnected() const { return fd_ >= 0; }

 private:
  friend AutoStatus GetActiveObject(const std::string&, std::unique_ptr<ActiveObject>*);
  explicit ActiveObject(int fd) : fd_(fd) {}
  void Disconnect();
  int fd_ = -1;
  std::string in_;
};

// Looks an identifier up and connects. Absent at once when nothing is registered or
// the registering program has ended (its stale socket is removed); Refused for a
// socket or folder of the wrong mode or owner, or a listener of another user.
AutoStatus GetActiveObject(const std::string& classId, std::unique_ptr<ActiveObject>* object);

// Serves waiting connections and calls for the registered objects, waiting at most
// timeoutMs for the first (0: only what is ready now, negative: until one comes).
// Returns the number of calls answered.
int ServeAutomation(int timeoutMs);
// See the notes at the top of this header.
int AutomationPollFd();
// The gate is asked before each call with the object's identifier, the dispatch id
// and the arguments (a document decides by the information code, for instance);
// false holds the call. An empty function opens the gate for good.
using AutomationCallGate = std::function<bool(const std::string& classId, int32_t dispId,
                                              const std::vector<Variant>& args)>;
void SetAutomationCallGate(AutomationCallGate gate);
// Told the caller's process id after each call answered (scripted runs wait until a
// program they started has made its first call). An empty function removes it.
using AutomationServedHook = std::function<void(int pid)>;
void SetAutomationServedHook(AutomationServedHook hook);

// The class library's dispatch driver: holds one connection, attaches and releases it.
class DispatchDriver {
 public:
  DispatchDriver() = default;
  virtual ~DispatchDriver() = default;
  DispatchDriver(const DispatchDriver&) = delete;
  DispatchDriver& operator=(const DispatchDriver&) = delete;

  bool IsAttached() const { return dispatch_ != nullptr; }
  void AttachDispatch(std::unique_ptr<ActiveObject> object) { dispatch_ = std::move(object); }
  void ReleaseDispatch() { dispatch_.reset(); }
  // A method call through the held connection; NotAttached reads as Absent. A call
  // that finds its peer gone releases the connection.
  AutoStatus InvokeHelper(int32_t dispId, const std::vector<Variant>& args, Variant* result);

 private:
  std::unique_ptr<ActiveObject> dispatch_;
};

}  // namespace plat
