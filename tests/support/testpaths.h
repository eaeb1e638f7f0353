// Where a test finds the source tree and the build tree at run time. The folders given to a
// test through CMake definitions resolve through these, so that no absolute path is
// compiled into a test object: a clone of the repository elsewhere then reuses the compiler
// cache's objects.
#pragma once

namespace qvtest {

// A path under the source tree; `relative` empty gives the tree itself. The text lives as
// long as the process.
const char* SourcePath(const char* relative);
// The same under the build tree.
const char* BinaryPath(const char* relative);

}  // namespace qvtest
