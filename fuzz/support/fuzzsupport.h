#pragma once
// What every fuzz target shares: quiet message and file-choice services (a reader that asks
// the user gets the default answer or a cancel), settings in a folder of their own, and the
// input written to a file for readers that only open paths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvfuzz {

// Installs the quiet services and the settings folders once per process.
void Setup();

// The next file choice a reader asks for gets PATH, once; later ones are cancelled as
// before. An empty PATH takes back an offer not yet used.
void OfferChoice(const std::string& path);

// Writes the input to a file named NAME in the process's own temporary folder (the same
// file for every input, so no input leaves files behind) and returns its path.
std::string WriteInput(const uint8_t* data, size_t size, const std::string& name);
std::string WriteInput(std::string_view bytes, const std::string& name);
// The process's temporary folder.
const std::string& Folder();

// What a caller relies on after a successful read (a count that matches its array): a
// broken promise is a fault, reported as one.
#define QV_FUZZ_CHECK(cond) \
  ((cond) ? (void)0 : ::qvfuzz::Fail(#cond, __FILE__, __LINE__))
[[noreturn]] void Fail(const char* what, const char* file, int line);

// Splits an input into parts at a separator line, for targets that read several files
// (a shapefile with its index and table): at most COUNT parts, missing ones empty.
std::string_view Part(std::string_view all, int index, int count);

// A folder of files as one input, for readers that take several: parts split at the
// separator line, each part's first line its name relative to the folder (letters, digits,
// '.', '_', '-' and '/' between at most three levels; another name, or none, becomes
// "fileN"). The folder NAME in the temporary folder is emptied first; returns the files'
// paths in input order, at most MAXFILES of them.
std::vector<std::string> WriteFolder(std::string_view all, const std::string& name,
                                     size_t maxFiles = 16);
// The folder WriteFolder writes to.
std::string FolderOf(const std::string& name);

}  // namespace qvfuzz
