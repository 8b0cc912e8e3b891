#pragma once
// Rewrites a whole file so that a crash or a full disk never leaves half of
// it: the new bytes go to a temporary file in the same folder, which is synced
// and renamed over the old one.
#include <functional>
#include <string>

namespace bb {

// Replaces the file's contents. A symbolic link is followed: its target is
// replaced in the target's own folder and the link stays a link. On failure
// the old file stays as it was, the temporary file is removed, and a
// RuntimeError tells why (61 disk full, 70 permission denied, 76 path not
// found, 75 or 57 otherwise).
void ReplaceWholeFile(const std::string& path, const std::string& bytes);

// Whether `name` (a name in a folder, no path) is the temporary file of a
// rewrite of the file named `of`: "." + of + "." and six letters or digits.
bool IsWholeFileTemporary(const std::string& name, const std::string& of);

// Test seam: called before each step of every rewrite ("create temporary",
// "write temporary", "sync temporary", "rename") with the file it works on.
// A hook that throws makes the rewrite fail as that step would.
using WholeFileHook = std::function<void(const std::string& step, const std::string& path)>;
void SetWholeFileHook(WholeFileHook hook);

} // namespace bb
