#pragma once
// The temporary files of a save (AtomicWriter, StagedFile) carry in their hidden names the
// process that made them, so that what a killed save left behind can be told from a save
// still under way and removed by the next save or open of the same file.
//
// A name is "." + prefix + "." + tag + "." + six random characters + suffix, beside the
// target (prefix: the target's name, or its stem when the suffix is its extension). The tag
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
// Whether the process a tag names has ended: made on this host before the machine last
// started, or its process id is no longer running (or runs a later process, or a zombie).
// A tag of another host, one that cannot be read, and any doubt count as still running.
bool SaveOwnerEnded(const std::string& tag);
// Removes what saves of target left behind when their process ended first: this user's
// regular files beside it named for it as above (with the target's extension and each of
// the side extensions as suffixes, or none), and those of the temporary folder a save
// into a folder that takes no new files uses. Nothing else is touched.
void RemoveStaleSaves(const std::string& target, const std::vector<std::string>& sideExtensions = {});

}  // namespace plat
