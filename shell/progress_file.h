// One child's progress as a single file, to carry it to another device:
// "lumeno-progress.json" in the documents folder.
//
// File form: {"lumenoProgress": 1, "picture": 3, "name": "",
//             "tables": {"TablaRush.json": {...}, "TablaMem.json": {...}}}
// Every table is one of the child's "Tabla*.json" files as it stands. Import
// reads the file through the one JSON loader and checks all of it (the form
// above; each table a JSON object of numbers, booleans and lists of them,
// under a plain "Tabla<letters>.json" name) before it writes anything: a file
// that fails any check changes nothing.
#pragma once
#include <string>

namespace shell {

class Children;

inline constexpr const char* kProgressFile = "lumeno-progress.json";

struct ProgressFileResult {
  bool ok = false;
  int tables = 0;     ///< tables written (export: into the file; import: into the child's folder)
  std::string why;    ///< when not ok: what was wrong, for the log and the grown-up
};

/// Writes child n's tables into the documents folder's "lumeno-progress.json",
/// whole and atomically (an earlier one is replaced).
ProgressFileResult exportProgress(const Children& children, int n);

/// Replaces child n's tables with those of "lumeno-progress.json" (tables the
/// file does not hold are left as they are). Nothing is written unless the
/// whole file passes the checks.
ProgressFileResult importProgress(const Children& children, int n);

/// The path the two use.
std::string progressFilePath(const Children& children);

}  // namespace shell
