#pragma once
// The temporary files of a save carry in their hidden names the process that made them, so
// that what a killed save left behind can be told from a save still under way and removed
// by the next save or open of the same file. Every writer that stages a file names it so:
// AtomicWriter and StagedFile, and the writers that stage their own (SaveTemporaryName).
//
// A name is "." + prefix + "." + tag + "." + six random characters + suffix, beside the
// target. Prefix and suffix: the target's whole name and nothing, or a suffix of the
// temporary's own that starts with a dot (a scratch picture's ".24.bmp", a world file
// beside it); or the target's stem and its extension (StagedFile, whose libraries choose
// the format from it). The tag
// is "<pid>-<start>-<host><boot>": the process id, the process's start in clock ticks since
// the machine started, and eight hexadecimal digits each of a hash of the host's name and of
// the boot's id, so that neither a reused process id nor a restart passes for the maker.
#include <string>
#include <vector>

namespace plat {

// This process's tag.
std::string SaveOwnerTag();
// The mkostemps pattern of a temporary of this process: "." + prefix + "." + tag +
// ".XXXXXX" + suffix in folder. Empty when the name would be longer than a folder entry
// may be (the caller then names it without the tag).
std::string SaveTemporaryPattern(const std::string& folder, const std::string& prefix,
                                 const std::string& suffix);
// A new name for a temporary of target, beside it: "." + the target's name + "." + tag +
// "." + six characters + suffix (empty, or starting with a dot). Nothing is created; no
// other process gives a name with this tag, and this process never gives one twice nor
// one that exists. Without a tag (never removed as stale) where the tag would make the
// name longer than a folder entry may be.
std::string SaveTemporaryName(const std::string& target, const std::string& suffix = {});
// Whether path names a temporary of this process's own in either form. A writer given one
// writes it as it stands: it is staged already, in place of nothing.
bool IsOwnSaveTemporary(const std::string& path);
// Whether the process a tag names has ended: made on this host before the machine last
// started, or its process id is no longer running (or runs a later process, or a zombie).
// A tag of another host, one that cannot be read, and any doubt count as still running.
bool SaveOwnerEnded(const std::string& tag);
// Removes what saves of target left behind when their process ended first: this user's
// regular files beside it named for it as above (the whole name with any suffix of its
// own; the stem with the target's extension or one of the side extensions), and those of
// the temporary folder a save into a folder that takes no new files uses ("qvsave." before
// the prefix). Nothing else is touched.
void RemoveStaleSaves(const std::string& target, const std::vector<std::string>& sideExtensions = {});
// The same beside the target only, for a writer that never stages in the temporary folder
// (the settings store, the copy of a file).
void RemoveStaleSavesBeside(const std::string& target);

}  // namespace plat
