// Helpers of the asset tests: the generated tree, the assets.txt manifests and the
// generator command line.
//
// Manifest format (assets.txt beside the code that asks for assets): one tree path a
// line; blank lines and lines starting with '#' are skipped; a brace group expands,
// either a numeric range "{1..12}" or a list "{a,b,c}", several groups multiplying.
#pragma once
#include <string>
#include <vector>

namespace assets_test {

/// Folder of the generated tree (LUMENO_ASSET_DIR).
std::string treeDir();
/// Root of the source tree (LUMENO_SOURCE_DIR).
std::string sourceDir();

/// Expands the brace groups of one manifest line; throws std::invalid_argument when
/// a group is malformed ("{1..}", "{", "{3..1}").
std::vector<std::string> expandBraces(const std::string& pattern);
/// Every path a manifest file names, expanded, in file order.
std::vector<std::string> readManifest(const std::string& file);
/// Every assets.txt under the source root (build folders, node_modules and tests skipped).
std::vector<std::string> manifestFiles(const std::string& sourceRoot);
/// Every file under root, as sorted paths relative to it ('/'-separated).
std::vector<std::string> treeFiles(const std::string& root);

/// Output and exit status of a shell command (stdout and stderr together).
struct RunResult {
  int status = -1;
  std::string output;
};
RunResult run(const std::string& command);
/// The generator's command line prefix: "/usr/bin/python3 <src>/assets/generate.py".
std::string generator();
/// Selects SDL's dummy audio and video drivers unless the environment already names
/// drivers: the asset tests decode files and never need a device.
void useDummyDrivers();
/// A fresh empty folder under the system's temp folder.
std::string makeTempDir();

}  // namespace assets_test
