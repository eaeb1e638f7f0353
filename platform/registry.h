#pragma once
// Registry in place of the Windows one: string values under backslash key paths,
// in a user store and a machine store, each a text file in its own folder.
//   user scope:    $QV_USER_CONFIG_DIR, else $XDG_CONFIG_HOME/quorvane, else ~/.config/quorvane
//   machine scope: $QV_MACHINE_CONFIG_DIR, else <program folder>/../etc when that folder
//                  exists, else /etc/quorvane
// Writes are atomic (temporary file and rename) under an advisory lock, since several
// programs of the suite run at once; every call re-reads the store, so one program sees
// what another wrote. The file's form is described in registry.cpp.
// Classes-root keys (document types, control registration) have no meaning here: every
// call on them succeeds and stores nothing, reads find nothing, RegKeyExists is false.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class RegRoot { CurrentUser, LocalMachine, ClassesRoot };

// Key paths are compared case-insensitively, as on Windows ("Software\\Kelmor\\...").
bool RegKeyExists(RegRoot root, const std::string& keyPath);
// Creates the key (and its parents) or opens it when it exists. False when the store
// cannot be written. Classes-root keys have no meaning here: a harmless success.
bool RegCreateKey(RegRoot root, const std::string& keyPath);
// The value's text, or nothing when the key or the value is missing.
// The empty value name is the key's default value.
std::optional<std::string> RegReadString(RegRoot root, const std::string& keyPath,
                                         const std::string& valueName);
// Stores the value; false when the key does not exist (it is not created) or the
// store cannot be written.
bool RegWriteString(RegRoot root, const std::string& keyPath, const std::string& valueName,
                    const std::string& value);
// False when the value or key is missing or the store cannot be written. A deleted key
// takes its subkeys with it.
bool RegDeleteValue(RegRoot root, const std::string& keyPath, const std::string& valueName);
bool RegDeleteKey(RegRoot root, const std::string& keyPath);
// Names of the values, and of the direct subkeys, of a key.
std::vector<std::string> RegValueNames(RegRoot root, const std::string& keyPath);
std::vector<std::string> RegSubKeyNames(RegRoot root, const std::string& keyPath);

// Folder of a scope's store (created on first write).
std::string RegStoreFolder(RegRoot root);

// Program profile: values under "Software\<registry key>\<application>\<section>",
// as the class library keeps them. SetProfile names the registry key ("Kelmor Release 5")
// and the application (the program's name) once at start-up. Writes create the key;
// GetProfileInt gives the default for a missing or non-numeric value.
void SetProfile(const std::string& registryKey, const std::string& application);
std::string ProfileKeyPath(const std::string& section);
std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& defaultValue = {});
bool WriteProfileString(const std::string& section, const std::string& entry,
                        const std::string& value);
int32_t GetProfileInt(const std::string& section, const std::string& entry, int32_t defaultValue);
bool WriteProfileInt(const std::string& section, const std::string& entry, int32_t value);
// Binary values are stored as hex text.
bool GetProfileBinary(const std::string& section, const std::string& entry,
                      std::vector<uint8_t>& data);
bool WriteProfileBinary(const std::string& section, const std::string& entry,
                        const std::vector<uint8_t>& data);

}  // namespace plat
