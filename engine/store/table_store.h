// The progress-table store: load and save of whole tables ("TablaRush.json"
// and the others) as JSON files in one documents directory.
//
// - load(name) reads the file whole. A missing file gives nothing (the normal
//   first run). A file that cannot be read as a JSON object (empty, cut off,
//   not JSON, an array or number at the top, nested deeper than 64 levels or
//   longer than 4 MiB) is moved aside first, to "NAME.bad" (an older one
//   becoming "NAME.bad.1", and so on up to "NAME.bad.4"), so nothing is lost,
//   and then counts as missing.
// - A file that exists but cannot be read (no permission, an I/O error, not a
//   regular file: a FIFO never blocks the app) also gives nothing, but is left
//   alone: save() refuses to write over it for the rest of the run (logged once).
// - save(table, name) writes the table whole to "NAME.tmp" in the same
//   directory, flushes it to disk, then renames it over NAME: a crash never
//   leaves a half-written NAME. The directory is made if it is missing.
// - Names are plain file names; one with a '/' (or ".", "..", "") is refused.
// - Every call logs an event: "load" {file, found}, "save" {file}.
//
// Loads and saves are synchronous; call them on the frame loop.
#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/store/table.h"

namespace eng {

class EventLog;

/// Loads and saves tables in one directory. Owned by the app; lives for the run.
class TableStore {
public:
  /// dir: the documents directory ("" = none: nothing loads, saves fail).
  /// events: where "load" and "save" go; may be null. No ownership taken.
  TableStore(std::string dir, EventLog* events);

  /// The table in file `name`, or nothing if it is missing or damaged.
  std::optional<Table> load(const std::string& name);
  /// Writes the table whole to file `name`, atomically. False on failure
  /// (logged); the file then still holds its previous content.
  bool save(const Table& table, const std::string& name);

  /// The documents directory, as given.
  const std::string& dir() const { return m_dir; }
  /// Loads and saves from now on in `dir` (another child's folder). What was
  /// held back as unreadable in the old folder says nothing of the new one.
  void setDir(std::string dir);
  /// Full path of file `name` in the documents directory.
  std::string pathOf(const std::string& name) const;

  /// True for a plain file name: not empty, no '/', not "." or "..".
  static bool isPlainName(const std::string& name);

private:
  std::optional<Table> read(const std::string& name);
  bool write(const Table& table, const std::string& name);
  void emitLoad(const std::string& name, bool found);

  std::string m_dir;
  EventLog* m_events;
  std::set<std::string> m_heldBack;  // unreadable at load: never written this run
};

/// The system's per-user folder for the app's files (made if missing), or ""
/// when the system has none (logged). Uses SDL's preference path.
std::string defaultDocumentsDir(const char* org, const char* app);


}  // namespace eng
