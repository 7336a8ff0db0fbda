// The sizes of the circus game's pictures, shared by the scene and the art
// recipes: "circus/pictures.json" (from games/circus/data/pictures.json).
//
// Format: one JSON object. "pixelsPerUnit" (a whole number >= 1) is how many
// pixels of a picture make one content unit; every other key names a picture
// and holds [width, height], its size in content units at scale 1 (both > 0):
//   {"pixelsPerUnit": 2, "tent": [160, 150], "door": [113, 128],
//    "tentFigure": [150, 160], "askedFigure": [190, 200], "ready": [300, 130],
//    "medal": [96, 96]}
// All six pictures must be there.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace games::circus {

struct Size {
  double w = 0, h = 0;
};

/// Sizes at scale 1, content units.
struct PictureSizes {
  int pixelsPerUnit = 1;
  Size tent, door, tentFigure, askedFigure, ready, medal;
};

/// Reads the sizes from the file's text; nothing (and the reason in `why`)
/// when a key is missing or a value is not as described above.
std::optional<PictureSizes> parsePictureSizes(std::string_view jsonText, std::string* why = nullptr);
/// The same, from a document already read (the app reads its files through
/// the engine's JSON loader, within its limits).
std::optional<PictureSizes> pictureSizesFromJson(const nlohmann::json& doc, std::string* why = nullptr);
/// Reads the file at `path` (a full path); nothing when missing or bad.
std::optional<PictureSizes> loadPictureSizes(const std::string& path, std::string* why = nullptr);

}  // namespace games::circus
