#include "fuzz/support/fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "foundation/files/fieldkind.h"
#include "platform/crt.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"

namespace qvfuzz {
namespace {

namespace fs = std::filesystem;

class QuietMessages : public plat::MessageService {
public:
  plat::Answer Show(const std::string& text, const std::string&, plat::Buttons buttons,
                    plat::Icon) override {
    // QV_FUZZ_MESSAGES=1 shows them, for a look at why an input is refused.
    static const bool show = std::getenv("QV_FUZZ_MESSAGES") != nullptr;
    if (show) std::fprintf(stderr, "message: %s\n", text.c_str());
    return plat::DefaultAnswer(buttons);
  }
};

std::optional<std::string>& Offered() {
  static std::optional<std::string> offered;
  return offered;
}

class QuietChoices : public plat::FileChoiceService {
public:
  std::optional<std::string> Choose(const plat::FileChoiceRequest&) override {
    std::optional<std::string> path;
    path.swap(Offered());
    return path;
  }
};

std::string MakeFolder() {
  std::string tmpl = (fs::temp_directory_path() / "qvfuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}

}  // namespace

const std::string& Folder() {
  // Never freed: the exit handler that removes the folder still needs its name.
  static const std::string* folder = [] {
    auto* f = new std::string(MakeFolder());
    std::atexit(RemoveFolder);
    return f;
  }();
  return *folder;
}

void Setup() {
  static const bool done = [] {
    plat::SetMessageService(std::make_unique<QuietMessages>());
    plat::SetFileChoiceService(std::make_unique<QuietChoices>());
    // The readers' trace lines (the archive code writes several per tile) go nowhere.
    plat::RedirectLog(&plat::NullStream());
    // A field read without its kind (the kind that takes any number) is a fault: the
    // extreme numbers of the dictionaries reach it within seconds.
    qvfile::SetFieldReadObserver(
        [](const std::string& line, const qvfile::FieldKind& kind, qvfile::FieldRead) {
          if (kind.low != qvfile::FieldKind::number.low || kind.high != qvfile::FieldKind::number.high)
            return;
          std::fprintf(stderr, "a field read without its kind: %s\n", line.c_str());
          std::abort();
        });
    // The replay runner's main has set these already; a libFuzzer program has not.
    fs::create_directories(fs::path(Folder()) / "user");
    fs::create_directories(fs::path(Folder()) / "machine");
    setenv("QV_USER_CONFIG_DIR", (fs::path(Folder()) / "user").c_str(), 0);
    setenv("QV_MACHINE_CONFIG_DIR", (fs::path(Folder()) / "machine").c_str(), 0);
#ifdef QV_FUZZ_EXE_DIR
    setenv("QV_EXE_DIR", QV_FUZZ_EXE_DIR, 0);
#endif
    return true;
  }();
  (void)done;
}

void OfferChoice(const std::string& path) {
  if (path.empty())
    Offered().reset();
  else
    Offered() = path;
}

std::string WriteInput(std::string_view bytes, const std::string& name) {
  std::string path = (fs::path(Folder()) / name).string();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

std::string WriteInput(const uint8_t* data, size_t size, const std::string& name) {
  return WriteInput(std::string_view(reinterpret_cast<const char*>(data), size), name);
}

void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken after a successful read: %s\n", file, line, what);
  std::abort();
}

constexpr std::string_view kSep = "\n--qvfuzz-part--\n";

std::string_view Part(std::string_view all, int index, int count) {
  for (int i = 0; i < count; ++i) {
    size_t end = i + 1 < count ? all.find(kSep) : std::string_view::npos;
    std::string_view part = all.substr(0, end);
    if (i == index) return part;
    if (end == std::string_view::npos) return {};
    all.remove_prefix(end + kSep.size());
  }
  return {};
}

namespace {

// The part's name when it is a plain relative name of at most three levels, else empty.
std::string SafeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return {};
  int levels = 1;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view level = name.substr(start, i - start);
      if (level.empty() || level == "." || level == ".." || ++levels > 4) return {};
      start = i + 1;
      continue;
    }
    const char c = name[i];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return {};
  }
  return std::string(name);
}

}  // namespace

std::string FolderOf(const std::string& name) { return (fs::path(Folder()) / name).string(); }

std::vector<std::string> WriteFolder(std::string_view all, const std::string& name,
                                     size_t maxFiles) {
  const fs::path folder = FolderOf(name);
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (ec) std::abort();
  std::vector<std::string> paths;
  while (paths.size() < maxFiles) {
    const size_t end = all.find(kSep);
    std::string_view part = all.substr(0, end);
    const size_t eol = part.find('\n');
    std::string file = SafeName(part.substr(0, eol));
    part = eol == std::string_view::npos ? std::string_view() : part.substr(eol + 1);
    if (file.empty()) file = "file" + std::to_string(paths.size());
    const fs::path path = folder / file;
    fs::create_directories(path.parent_path(), ec);
    // A name taken by a folder already (or the other way round) drops the part.
    if (!ec && !fs::is_directory(path)) {
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!part.empty()) std::fwrite(part.data(), 1, part.size(), f);
        std::fclose(f);
        paths.push_back(path.string());
      }
    }
    if (end == std::string_view::npos) break;
    all.remove_prefix(end + kSep.size());
  }
  return paths;
}

}  // namespace qvfuzz
