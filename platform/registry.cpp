/*
 * Keeps registry-style keys and string values in one text file per scope. Reads parse the whole
 * file into a Store and search it there; nothing is cached between calls. Changes pass a callback
 * to Modify, which loads the Store under the lock, runs the callback and saves the result if it
 * differs. ClassesRoot has no store: reads find nothing and writes report success without doing
 * anything. The Profile functions turn numbers and bytes into text and work on the current user's
 * store, below a key path that SetProfile must set first.
 */
#include "platform/registry.h"

#include "platform/paths.h"
#include "platform/savetemps.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

// The store of a scope is one text file, registry.txt, in the scope's folder:
//
//   # comment
//   [Software\Kelmor\QuorvaneR5\CurrentVersion]
//   PathApp=/opt/quorvane
//   =the key's default value
//
// A "[...]" line opens a key (its full path); the "name=value" lines below it are its
// values, the empty name being the default value. Names end at the first "=". Bytes that
// would break the form are written as "%" and two hex digits: control characters
// (newlines included), DEL and "%" everywhere, and "=", "[", "]" and "#" in names and
// key paths. Other bytes, 8-bit ones included, are kept as they are. Lines end with LF;
// a CR before it is ignored. Lines that are none of these are skipped when reading.
// Writers lock registry.lock in the same folder, re-read the file, change it and
// replace it by a rename, so concurrent writers keep each other's values.

namespace plat {
namespace {

constexpr const char* kStoreFile = "registry.txt";
constexpr const char* kLockFile = "registry.lock";

// Paths are unique within a Store and names within a key, both regardless of case, so lookups stop
// at the first match. Entries keep their file order and new ones go to the end.
struct Key {
  std::string path;
  std::vector<std::pair<std::string, std::string>> values;
};
using Store = std::vector<Key>;

// Folds ASCII letters only, so 8-bit bytes must match exactly and the locale has no influence.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// "\Software\\Kelmor\" is "Software\Kelmor".
std::string CleanKeyPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  // A path of nothing but backslashes comes out empty, which KeyExists takes for the root of the
  // scope.
  return out;
}

std::string Escape(const std::string& text, bool name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char& ch : text) {
    // Without the cast an 8-bit byte would be negative where char is signed, pass the c < 0x20
    // test and be escaped.
    unsigned char c = static_cast<unsigned char>(ch);
    // As a name, "a=b%" becomes "a%3Db%25"; as a value, "a=b%25". A blank is escaped just at the
    // end of a name, found by comparing addresses, so the loop must take ch by reference.
    bool special = c < 0x20 || c == 0x7F || c == '%' ||
                   (name && (c == '=' || c == '[' || c == ']' || c == '#')) ||
                   (name && c == ' ' && &ch == &text.back());
    if (special) {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hex digits after it is kept, so a hand-written "100%" reads as it stands.
    // Decoded bytes are not scanned again: "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string StorePath(RegRoot root) { return JoinPath(RegStoreFolder(root), kStoreFile); }

Store Parse(const std::string& bytes) {
  Store store;
  // Points into store, where a push_back may move the keys; it is null at that moment and set anew
  // right after.
  Key* current = nullptr;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      while (line.back() == ' ' || line.back() == '\t') line.pop_back();  // hand edits
      if (line.back() != ']') {
        // Closes the previous key, so that values below a broken header do not end up in it.
        current = nullptr;
        continue;
      }
      std::string path = CleanKeyPath(Unescape(line.substr(1, line.size() - 2)));
      current = nullptr;
      // A repeated header, in whatever letter case, reopens the existing key, and its values are
      // merged.
      for (Key& k : store)
        if (EqualNoCase(k.path, path)) current = &k;
      if (!current) {
        store.push_back(Key{path, {}});
        current = &store.back();
      }
      continue;
    }
    size_t eq = line.find('=');
    if (!current || eq == std::string::npos) continue;
    std::string name = Unescape(line.substr(0, eq));
    std::string value = Unescape(line.substr(eq + 1));
    // The last line for a name wins but keeps the first one's place and spelling: "Size=1" then
    // "size=2" leaves Size holding 2.
    bool replaced = false;
    for (auto& v : current->values)
      if (EqualNoCase(v.first, name)) {
        v.second = std::move(value);
        replaced = true;
        break;
      }
    if (!replaced) current->values.emplace_back(std::move(name), std::move(value));
  }
  return store;
}

// Equal stores must give equal text, because Modify compares two results to see whether anything
// changed. Comments and lines skipped by Parse are not in a Store, so a save does not carry them
// over.
std::string Format(const Store& store) {
  std::string out = "# Quorvane settings: [key path], then name=value; %XX escapes a byte.\n";
  for (const Key& k : store) {
    out += "[" + Escape(k.path, true) + "]\n";
    for (const auto& v : k.values) out += Escape(v.first, true) + "=" + Escape(v.second, false) + "\n";
  }
  return out;
}

// Every read goes to the file, since another program may have changed it. False when
// the file exists but cannot be read, so that no writer replaces what it cannot see.
bool Load(RegRoot root, Store& store) {
  std::string bytes;
  FILE* f = std::fopen(StorePath(root).c_str(), "rbe");
  if (!f) {
    store.clear();
    // A missing file counts as an empty store, which lets the first write create it.
    return errno == ENOENT;
  }
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  store = Parse(bytes);
  return ok;
}

// For readers, who treat an unreadable file like missing keys. No lock is needed: Save replaces
// the file by a rename, so a reader opens either the old file or the new one, not a half-written
// one.
Store Load(RegRoot root) {
  Store store;
  Load(root, store);
  return store;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // One write may take fewer bytes than asked, so done advances by what was taken. A result of
    // zero counts as failure, or the loop could spin.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Save(RegRoot root, const Store& store) {
  std::string target = StorePath(root);
  // A hidden temporary beside it that says which process made it: what a killed save left
  // goes.
  RemoveStaleSavesBeside(target);
  std::string temp = SaveTemporaryPattern(RegStoreFolder(root), kStoreFile, "");
  // mkostemp writes the real name into temp, which the rename and unlink below rely on.
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // mkostemp creates the file as 0600. Without this, a store that other users could read would be
  // closed to them after a save.
  fchmod(fd, stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = WriteAll(fd, Format(store)) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

// What a callback tells Modify: Fail saves nothing and returns false, None succeeds without a
// write, Changed asks for a save.
enum class Change { Fail, None, Changed };

// Read-modify-write of a scope's store under its lock.
bool Modify(RegRoot root, const std::function<Change(Store&)>& change) {
  std::string folder = RegStoreFolder(root);
  if (!CreateFolders(folder)) return false;
  std::string lockPath = JoinPath(folder, kLockFile);
  // The lock has a file of its own because Save puts a new file in the store's place; a lock on
  // the old one would not stop a writer that opens the new one.
  int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0) lock = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // another user's
  if (lock < 0) return false;
  // Waits until the lock is free. Each call opens its own descriptor, so threads of one process
  // exclude each other too, and a callback must not call Modify on the same scope: it would wait
  // for itself.
  while (flock(lock, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(lock);
      return false;
    }
  }
  Store store;
  bool ok = Load(root, store);
  if (ok) {
    const std::string before = Format(store);
    Change c = change(store);
    // A write that leaves every value as it was leaves the file alone.
    if (c == Change::Changed && Format(store) == before) c = Change::None;
    ok = c == Change::None || (c == Change::Changed && Save(root, store));
  }
  close(lock);  // releases the lock
  return ok;
}

// The pointer is good until keys are added to or removed from the store. A key that is merely
// implied by a deeper path is not found here, though KeyExists reports it.
Key* FindKey(Store& store, const std::string& cleanPath) {
  for (Key& k : store)
    if (EqualNoCase(k.path, cleanPath)) return &k;
  return nullptr;
}

// A key whose path lies below the given one.
bool IsBelow(const std::string& path, const std::string& parent) {
  if (parent.empty()) return true;
  // The backslash test keeps "Software2\X" from counting as below "Software". The length test
  // comes first, so the index stays in range and at least one character follows the backslash.
  return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
         EqualNoCase(path.substr(0, parent.size()), parent);
}

// A file holding just "[Software\Kelmor]" also makes "Software" exist.
bool KeyExists(const Store& store, const std::string& clean) {
  if (clean.empty()) return true;
  for (const Key& k : store)
    if (EqualNoCase(k.path, clean) || IsBelow(k.path, clean)) return true;
  return false;
}

// Adds the key and each of its parents that is missing; returns the key.
Key& CreateKeyIn(Store& store, const std::string& clean) {
  // For "A\B\C" the prefixes are "A", "A\B" and, once find gives npos, the whole path. The path
  // must have been through CleanKeyPath.
  size_t i = 0;
  for (;;) {
    size_t j = clean.find('\\', i);
    std::string prefix = clean.substr(0, j);
    if (!FindKey(store, prefix)) store.push_back(Key{prefix, {}});
    if (j == std::string::npos) break;
    i = j + 1;
  }
  // Looked up at the end, since each push_back above may have moved the keys.
  return *FindKey(store, clean);
}

void SetValue(Key& key, const std::string& name, const std::string& value) {
  for (auto& v : key.values)
    if (EqualNoCase(v.first, name)) {
      v.second = value;
      return;
    }
  key.values.emplace_back(name, value);
}

std::string EnvFolder(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? NormalisePath(v) : std::string();
}

struct Profile {
  std::string registryKey;
  std::string application;
};

// One profile for the whole process, without a lock, so it has to be set before other threads read
// it.
Profile& TheProfile() {
  static Profile profile;
  return profile;
}

}  // namespace

std::string RegStoreFolder(RegRoot root) {
  if (root == RegRoot::CurrentUser) {
    std::string folder = EnvFolder("QV_USER_CONFIG_DIR");
    if (!folder.empty()) return folder;
    folder = EnvFolder("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored. Unlike QV_USER_CONFIG_DIR, which names the store's
    // folder itself, it gets "quorvane" added.
    if (!folder.empty() && folder[0] == '/') return JoinPath(folder, "quorvane");
    std::string home = EnvFolder("HOME");
    // HOME may be unset, so the user database is asked next, and /tmp is the last resort.
    if (home.empty())
      if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir ? pw->pw_dir : "";
    return JoinPath(JoinPath(home.empty() ? "/tmp" : home, ".config"), "quorvane");
  }
  if (root == RegRoot::LocalMachine) {
    std::string folder = EnvFolder("QV_MACHINE_CONFIG_DIR");
    if (!folder.empty()) return folder;
    std::string beside = JoinPath(FolderPart(ExecutableFolder()), "etc");
    if (IsFolder(beside)) return beside;
    return "/etc/quorvane";
  }
  // The Reg functions below test for ClassesRoot first, so that no file path is built from this
  // empty folder.
  return {};
}

bool RegKeyExists(RegRoot root, const std::string& keyPath) {
  if (root == RegRoot::ClassesRoot) return false;
  return KeyExists(Load(root), CleanKeyPath(keyPath));
}

bool RegCreateKey(RegRoot root, const std::string& keyPath) {
  if (root == RegRoot::ClassesRoot) return true;
  std::string clean = CleanKeyPath(keyPath);
  return Modify(root, [&](Store& store) {
    // FindKey, not KeyExists: a key implied only by a deeper one still gets an entry of its own.
    if (clean.empty() || FindKey(store, clean)) return Change::None;
    CreateKeyIn(store, clean);
    return Change::Changed;
  });
}

std::optional<std::string> RegReadString(RegRoot root, const std::string& keyPath,
                                         const std::string& valueName) {
  if (root == RegRoot::ClassesRoot) return std::nullopt;
  Store store = Load(root);
  Key* key = FindKey(store, CleanKeyPath(keyPath));
  if (!key) return std::nullopt;
  for (const auto& v : key->values)
    if (EqualNoCase(v.first, valueName)) return v.second;
  // No value at all differs from a stored empty string, which is returned as such.
  return std::nullopt;
}

bool RegWriteString(RegRoot root, const std::string& keyPath, const std::string& valueName,
                    const std::string& value) {
  if (root == RegRoot::ClassesRoot) return true;
  std::string clean = CleanKeyPath(keyPath);
  // The key must exist already; checked before anything is created or locked.
  if (!KeyExists(Load(root), clean)) return false;
  return Modify(root, [&](Store& store) {
    // Tested again under the lock, since another program may have deleted the key after the first
    // look.
    if (!KeyExists(store, clean)) return Change::Fail;
    SetValue(CreateKeyIn(store, clean), valueName, value);
    return Change::Changed;
  });
}

bool RegDeleteValue(RegRoot root, const std::string& keyPath, const std::string& valueName) {
  if (root == RegRoot::ClassesRoot) return true;
  std::string clean = CleanKeyPath(keyPath);
  // A missing value ends here, before Modify would create the folder and the lock file.
  if (!RegReadString(root, clean, valueName)) return false;
  return Modify(root, [&](Store& store) {
    Key* key = FindKey(store, clean);
    if (!key) return Change::Fail;
    for (auto it = key->values.begin(); it != key->values.end(); ++it)
      if (EqualNoCase(it->first, valueName)) {
        key->values.erase(it);
        return Change::Changed;
      }
    return Change::Fail;
  });
}

bool RegDeleteKey(RegRoot root, const std::string& keyPath) {
  if (root == RegRoot::ClassesRoot) return true;
  std::string clean = CleanKeyPath(keyPath);
  // The root is refused because each key lies below an empty path, and the erase would empty the
  // store.
  if (clean.empty() || !RegKeyExists(root, clean)) return false;
  return Modify(root, [&](Store& store) {
    size_t before = store.size();
    std::erase_if(store, [&](const Key& k) {
      return EqualNoCase(k.path, clean) || IsBelow(k.path, clean);
    });
    // An unchanged count means that another writer removed the key between the first look and the
    // lock.
    return store.size() == before ? Change::Fail : Change::Changed;
  });
}

std::vector<std::string> RegValueNames(RegRoot root, const std::string& keyPath) {
  std::vector<std::string> names;
  if (root == RegRoot::ClassesRoot) return names;
  Store store = Load(root);
  if (Key* key = FindKey(store, CleanKeyPath(keyPath)))
    for (const auto& v : key->values) names.push_back(v.first);
  return names;
}

std::vector<std::string> RegSubKeyNames(RegRoot root, const std::string& keyPath) {
  std::vector<std::string> names;
  if (root == RegRoot::ClassesRoot) return names;
  std::string clean = CleanKeyPath(keyPath);
  for (const Key& k : Load(root)) {
    if (!IsBelow(k.path, clean)) continue;
    // With "Software" given, "Software\Kelmor\QuorvaneR5" leaves "Kelmor\QuorvaneR5" here and
    // "Kelmor" as the child. Several deeper keys can share a child, hence the seen test.
    std::string rest = clean.empty() ? k.path : k.path.substr(clean.size() + 1);
    std::string child = rest.substr(0, rest.find('\\'));
    bool seen = false;
    for (const auto& n : names) seen = seen || EqualNoCase(n, child);
    if (!seen) names.push_back(child);
  }
  return names;
}

void SetProfile(const std::string& registryKey, const std::string& application) {
  TheProfile() = Profile{registryKey, application};
}

// "Kelmor", "QuorvaneR5" and section "Recent" give "Software\Kelmor\QuorvaneR5\Recent". Empty
// parts leave doubled backslashes, which CleanKeyPath removes later.
std::string ProfileKeyPath(const std::string& section) {
  const Profile& p = TheProfile();
  std::string path = "Software\\" + p.registryKey + "\\" + p.application;
  return section.empty() ? path : path + "\\" + section;
}

// The default stands in for a missing value; a stored empty string is returned empty, whereas
// GetProfileInt gives its default for one.
std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& defaultValue) {
  return RegReadString(RegRoot::CurrentUser, ProfileKeyPath(section), entry)
      .value_or(defaultValue);
}

bool WriteProfileString(const std::string& section, const std::string& entry,
                        const std::string& value) {
  // Unlike RegWriteString, this creates the key and its parents when they are missing.
  std::string clean = CleanKeyPath(ProfileKeyPath(section));
  return Modify(RegRoot::CurrentUser, [&](Store& store) {
    SetValue(CreateKeyIn(store, clean), entry, value);
    return Change::Changed;
  });
}

int32_t GetProfileInt(const std::string& section, const std::string& entry,
                      int32_t defaultValue) {
  auto text = RegReadString(RegRoot::CurrentUser, ProfileKeyPath(section), entry);
  if (!text || text->empty()) return defaultValue;
  // strtoll reports overflow through errno and does not reset it, so an older error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text->c_str(), &end, 10);
  // The whole text must be a number, so "12x" gives the default. Both signed and unsigned 32-bit
  // forms pass: 2147483648 reads as -2147483648, while 4294967296 gives the default.
  if (errno != 0 || end == text->c_str() || *end != '\0' || v < INT32_MIN || v > UINT32_MAX)
    return defaultValue;
  // Stored as a 32-bit word: 4294967295 reads as -1.
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

bool WriteProfileInt(const std::string& section, const std::string& entry, int32_t value) {
  return WriteProfileString(section, entry, std::to_string(value));
}

bool GetProfileBinary(const std::string& section, const std::string& entry,
                      std::vector<uint8_t>& data) {
  // The caller's data is filled only once the whole text has been decoded, so it is empty after a
  // failure.
  data.clear();
  auto text = RegReadString(RegRoot::CurrentUser, ProfileKeyPath(section), entry);
  // Two digits make a byte, so an odd length cannot be valid. An empty text is valid and gives no
  // bytes.
  if (!text || text->size() % 2 != 0) return false;
  std::vector<uint8_t> bytes;
  bytes.reserve(text->size() / 2);
  for (size_t i = 0; i < text->size(); i += 2) {
    int hi = HexDigit((*text)[i]), lo = HexDigit((*text)[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  data = std::move(bytes);
  return true;
}

bool WriteProfileBinary(const std::string& section, const std::string& entry,
                        const std::vector<uint8_t>& data) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(data.size() * 2);
  // The high digit comes first, as GetProfileBinary expects: bytes 10 and 255 become "0AFF".
  for (uint8_t b : data) {
    text.push_back(hex[b >> 4]);
    text.push_back(hex[b & 15]);
  }
  return WriteProfileString(section, entry, text);
}

}  // namespace plat
