// Helpers of the asset tests: the generated tree, the assets.txt manifests and the
// generator command line.
//
// Manifest format (assets.txt beside the code that asks for assets): one tree path a
// line; blank lines and lines starting with '#' are skipped; a brace group expands,
// either a numeric range "{1..12}" or a list "{a,b,c}", several groups multiplying;
// "{games}" is the list of every game's menu number (from games/*/game.json).
// After the path a line may state what the code relies on: "size=WxH" (the picture's
// pixel size) and, for a sprite sheet, "frame=WxH frames=N" (N equal frames of WxH
// laid out row by row), "soft" (a glow, cloud or shadow whose edge fades out: it
// must not touch its border), "grey" (a mask the code reads only the brightness of:
// one grey byte a pixel, no alpha); the asset tests check the picture against them.
// "pack=NAME" puts the file into a web pack of its own (assets/tool/packs.py). A path
// holding blanks is written in double quotes: "fondo1/objeto ({1..31}).png".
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

/// One expanded manifest line with what it states about the picture (0: not stated).
struct ManifestEntry {
  std::string path;
  int width = 0, height = 0;            ///< size=WxH
  int frameWidth = 0, frameHeight = 0;  ///< frame=WxH
  int frames = 0;                       ///< frames=N
  bool soft = false;                    ///< soft
  bool grey = false;                    ///< grey
  std::string pack;                     ///< pack=NAME
};
/// The menu numbers of the games (games/*/game.json, the template left out), sorted.
std::vector<int> gameNumbers(const std::string& sourceRoot);
/// Every entry of a manifest file; throws std::invalid_argument on a bad statement.
std::vector<ManifestEntry> readManifestEntries(const std::string& file);
/// Every assets.txt under the source root (build folders, node_modules, tests and
/// the game template skipped).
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
