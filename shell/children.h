// The children who play on this device, each with a picture and an optional
// name, kept in "profiles.json" in the documents folder.
//
// File form (written whole and atomically, read through the one JSON loader;
// a file that is not all of this form is moved aside as "profiles.json.bad"
// and the device has its one child again):
//   {"children": [{"picture": 3, "name": "", "folder": "", "removed": false}, ...],
//    "nextFolder": 3}
// - `picture`: 1..kPictures, the animal "children/animalN.png".
// - `folder`: where the child's tables live. "" is the documents folder
//   itself: the first child's, where the tables have always been. A further
//   child's folder is "childN" beside them, N never used twice (`nextFolder`).
// - `removed`: the grown-up took the child off the list. Their tables are
//   kept aside, in "<folder>.removed" ("first.removed" for the first child),
//   until they are put back.
// With no file there is one child, picture 1, whose tables are the
// documents folder's: nothing is written until a grown-up changes the list.
// Children are numbered from 1 in the file's order, removed ones included, so
// a child's number never changes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/store/table.h"

namespace shell {

struct Child {
  int picture = 1;
  std::string name;
  std::string folder;
  bool removed = false;
};

class Children {
public:
  static constexpr int kPictures = 16;     ///< "children/animal1.png" .. "animal16.png"
  static constexpr int kMaxChildren = 8;   ///< on the list at one time (removed ones apart)
  static constexpr const char* kFile = "profiles.json";

  /// Reads the list from `root` (the documents folder). Logs, never throws.
  void load(const std::string& root);
  const std::string& root() const { return m_root; }

  /// Every child, removed ones included; child n is all()[n - 1].
  const std::vector<Child>& all() const { return m_children; }
  const Child* child(int n) const;
  /// The numbers of the children on the list (not removed), in order.
  std::vector<int> playing() const;
  /// The numbers of the removed children, in order.
  std::vector<int> removedOnes() const;

  /// The folder of child n's tables (the documents folder for the first).
  std::string dirOf(int n) const;
  /// Where a removed child's tables wait.
  std::string asideDirOf(int n) const;

  /// The child now playing (the tables the store reads).
  int current() const { return m_current; }
  void setCurrent(int n) { m_current = n; }

  /// Adds a child with `picture`; their number, or nothing when the list is
  /// full, the picture is not one of ours or the list cannot be written.
  std::optional<int> add(int picture, std::string name = "");
  /// Gives child n another picture; false when nothing changed.
  bool setPicture(int n, int picture);
  /// Gives child n a name ("" for none; cut to kMaxNameLength bytes); false
  /// when nothing changed.
  bool setName(int n, std::string name);
  static constexpr int kMaxNameLength = 40;
  /// Takes child n off the list and moves their tables aside; false when
  /// n is the last one left or the list cannot be written (nothing moved).
  bool remove(int n);
  /// Puts a removed child back with their tables; false when the list is
  /// full or the list cannot be written.
  bool restore(int n);

  /// The list as its file holds it.
  eng::Table table() const;
  /// The list from a file's JSON, or nothing when any part of it is wrong.
  static std::optional<std::vector<Child>> parse(const nlohmann::json& j, int* nextFolder);

private:
  bool save();
  void settleFolders();
  std::string m_root;
  std::vector<Child> m_children{Child{}};
  int m_nextFolder = 2;
  int m_current = 1;
};

}  // namespace shell
