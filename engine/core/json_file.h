// The one way the app reads JSON: progress tables, the settings file, the
// asset tree's data files. The same limits hold for all of them, so a file
// that is too long, nested too deep or not JSON is turned away before the
// (recursive) parser sees it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

/// Longer than any JSON file the app writes or ships, by far.
constexpr size_t kMaxJsonBytes = size_t(4) << 20;
/// Deeper than any JSON file the app writes or ships (an object of lists).
constexpr int kMaxJsonDepth = 64;

struct JsonRead {
  enum Status {
    Ok,
    Missing,     ///< no such file
    Unreadable,  ///< it exists but cannot be read now (not a regular file, no permission, a read error)
    Damaged,     ///< too long, nested too deep, or not JSON
  } status = Missing;
  nlohmann::json value;  ///< when Ok
  std::string why;       ///< when not Ok, for a log line
  bool ok() const { return status == Ok; }
};

/// Parses JSON text within the limits.
JsonRead parseJson(std::string_view text);

/// Reads and parses a file within the limits. Opened without blocking and
/// read only when it is a regular file (a FIFO or device named like it
/// neither hangs nor feeds the app).
JsonRead readJsonFile(const std::string& path);

/// The deepest nesting of arrays and objects in JSON text (strings skipped).
int jsonNestingDepth(std::string_view text);

/// Moves a damaged file of the user's aside as PATH.bad, the older ones kept
/// as PATH.bad.1 .. PATH.bad.4 (newest first), so no earlier damage is lost
/// to a later one. Logs what it did, naming the file `what`.
void moveAsideDamaged(const std::string& path, const std::string& what);

}  // namespace eng
