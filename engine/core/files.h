// Writing a whole file the safe way: into "PATH.tmp", then renamed over PATH.
#pragma once
#include <string>

namespace eng {

/// True if PATH may be replaced by a rename: it does not exist, or it is a
/// regular file (not a device such as /dev/null, a FIFO, a folder or a
/// symbolic link, which a rename would destroy). Otherwise false, with the
/// reason in `why`.
bool replaceableFile(const std::string& path, std::string& why);

/// A save has replaced a whole file (after its rename). On the browser's page
/// the documents folder and the settings live in memory over the browser's
/// lasting storage: this has the page copy them there now, in one
/// all-or-nothing write. Elsewhere the rename was the save and this does
/// nothing.
void savedWhole();

}  // namespace eng
