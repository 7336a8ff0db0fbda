/*
 * Keeps the list of children in step with its JSON file and with the folders that hold their
 * tables. load() starts from a default list of one, replaces it if parse() accepts the whole file,
 * then has settleFolders() bring the folders back in line with the list. The changing methods edit
 * the list in memory, save it, and put the old values back if the write fails; remove() and
 * restore() also move tables before that write and move them back on failure. Callers' numbers
 * count from 1, so child n sits at index n - 1.
 */
#include "shell/children.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/store/table_store.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// Accepts "child1" to "child999999" without leading zeros. A folder read from the file is
// therefore a plain name directly under the root, and parse() can turn its digits into an int
// without overflow.
bool isChildFolder(const std::string& f) {
  static const std::regex re("child[1-9][0-9]{0,5}");
  return std::regex_match(f, re);
}

// An empty name means the root itself, which is how the first child's empty folder resolves to the
// documents folder.
std::string join(const std::string& root, const std::string& name) {
  if (name.empty()) return root;
  if (root.empty() || root.back() == '/') return root + name;
  return root + "/" + name;
}

// The first child's tables are the documents folder's own "Tabla*" files (the
// folder holds the list and the other children's folders too).
std::vector<std::string> firstChildFiles(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code given, a folder that is missing or cannot be opened yields an empty list
  // instead of throwing. Subfolders are not entered, so other children's tables are not picked up.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("Tabla", 0) == 0 && e.is_regular_file(ec)) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Moves the "Tabla*" files of `from` into `to` (made if missing), never over
// a file already there. False, with everything moved put back, on a failure.
bool moveTables(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) {
    eng::log("children: cannot make %s: %s", to.c_str(), ec.message().c_str());
    return false;
  }
  std::vector<std::string> moved;
  for (const std::string& n : firstChildFiles(from)) {
    const std::string dst = join(to, n);
    if (fs::exists(dst, ec)) {
      eng::log("children: %s is already there; %s left where it is", dst.c_str(), n.c_str());
      // A skipped file does not count as a failure: the rest still move and the result is true.
      // The source folder may therefore not be empty afterwards.
      continue;
    }
    fs::rename(join(from, n), dst, ec);
    if (ec) {
      eng::log("children: cannot move %s: %s", n.c_str(), ec.message().c_str());
      // Only files moved by this call go back; those that were already in the target are not in
      // the list and stay there.
      for (const std::string& m : moved) fs::rename(join(to, m), join(from, m), ec);
      return false;
    }
    moved.push_back(n);
  }
  eng::savedWhole();  // the browser keeps the move too
  return true;
}

// Renames a child's folder; a folder that was never made (the child never
// played) has nothing to move. A target that is already there is refused.
bool moveFolder(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  if (fs::exists(to, ec)) {
    eng::log("children: %s is already there; not moved", to.c_str());
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) eng::log("children: cannot move %s: %s", from.c_str(), ec.message().c_str());
  else eng::savedWhole();  // the browser keeps the move too
  return !ec;
}

}  // namespace

// All or nothing: the first wrong entry rejects the whole list, and nextFolder is written only on
// success. Name and removed may be absent and keep their defaults; picture and folder are
// required.
std::optional<std::vector<Child>> Children::parse(const nlohmann::json& j, int* nextFolder) {
  if (!j.is_object() || !j.contains("children") || !j["children"].is_array()) return std::nullopt;
  const auto& list = j["children"];
  if (list.empty() || list.size() > 1000) return std::nullopt;
  std::vector<Child> out;
  // Starting at 1 reserves that number for the first child, whose folder is empty, so the next
  // folder is at least "child2".
  int playing = 0, highest = 1;
  for (const auto& e : list) {
    if (!e.is_object()) return std::nullopt;
    Child c;
    const auto pic = e.find("picture");
    if (pic == e.end() || !pic->is_number_integer()) return std::nullopt;
    c.picture = pic->get<int>();
    if (c.picture < 1 || c.picture > kPictures) return std::nullopt;
    const auto name = e.find("name");
    if (name != e.end()) {
      if (!name->is_string()) return std::nullopt;
      c.name = name->get<std::string>();
      if (c.name.size() > size_t(kMaxNameLength)) return std::nullopt;
    }
    const auto folder = e.find("folder");
    if (folder == e.end() || !folder->is_string()) return std::nullopt;
    c.folder = folder->get<std::string>();
    if (!c.folder.empty() && !isChildFolder(c.folder)) return std::nullopt;
    // Skips the five letters of "child", so "child12" counts as 12. Removed children count too,
    // since their folder names are still taken.
    if (!c.folder.empty()) highest = std::max(highest, std::stoi(c.folder.substr(5)));
    const auto removed = e.find("removed");
    if (removed != e.end()) {
      if (!removed->is_boolean()) return std::nullopt;
      c.removed = removed->get<bool>();
    }
    for (const Child& o : out)
      if (o.folder == c.folder) return std::nullopt;  // two children never share tables
    playing += c.removed ? 0 : 1;
    out.push_back(std::move(c));
  }
  // Removed children do not count against the limit, so a list longer than kMaxChildren can still
  // be valid.
  if (playing < 1 || playing > kMaxChildren) return std::nullopt;
  int next = highest + 1;
  if (const auto n = j.find("nextFolder"); n != j.end()) {
    if (!n->is_number_integer() || n->get<int>() < 2 || n->get<int>() > 999999) return std::nullopt;
    // The larger value wins, so a stored number that lags cannot lead to a folder in use: with
    // "child5" on the list and nextFolder 3, the result is 6.
    next = std::max(next, n->get<int>());
  }
  if (nextFolder) *nextFolder = next;
  return out;
}

// The default child is set first, so each early return leaves a usable list of one. An empty root
// reads nothing.
void Children::load(const std::string& root) {
  m_root = root;
  m_children = {Child{}};
  m_nextFolder = 2;
  if (root.empty()) return;
  const std::string path = join(root, kFile);
  eng::JsonRead r = eng::readJsonFile(path);
  if (r.status == eng::JsonRead::Missing) return;
  // A file that cannot be read may still be good, so it stays where it is; only one that was read
  // and found wrong is moved aside below.
  if (r.status == eng::JsonRead::Unreadable) {
    eng::log("children: %s cannot be read (%s); one child for this run", path.c_str(), r.why.c_str());
    return;
  }
  int next = 2;
  std::optional<std::vector<Child>> list = r.ok() ? parse(r.value, &next) : std::nullopt;
  if (!list) {
    eng::moveAsideDamaged(path, kFile);
    return;
  }
  m_children = std::move(*list);
  m_nextFolder = next;
  settleFolders();
  const std::vector<int> p = playing();
  m_current = p.empty() ? 1 : p.front();
}

void Children::settleFolders() {
  // A removal moves the tables first and then writes the list; a put-back
  // the same. Stopped between the two, the list and the folders disagree:
  // the list is the authority, and the tables follow it.
  std::error_code ec;
  for (int n = 1; n <= int(m_children.size()); ++n) {
    const Child& c = m_children[size_t(n - 1)];
    const std::string dir = dirOf(n), aside = asideDirOf(n);
    // A child on the list with nothing set aside is already in order, whether or not their folder
    // was ever made.
    if (!fs::exists(aside, ec) && !c.removed) continue;
    // The first child's folder is the documents folder, whose existence says nothing about where
    // the tables are. So the files are moved one way or the other, and the emptied aside folder is
    // then dropped.
    if (c.folder.empty()) {
      if (c.removed) moveTables(dir, aside);
      else if (moveTables(aside, dir)) fs::remove(aside, ec);
    } else if (c.removed && fs::exists(dir, ec) && !fs::exists(aside, ec)) {
      moveFolder(dir, aside);
    } else if (!c.removed && !fs::exists(dir, ec)) {
      // The aside folder exists here, since the check above passed over a child who is not removed
      // and has none. When both folders exist, neither branch runs and both are left alone.
      moveFolder(aside, dir);
    }
  }
}

// Null for a number outside the list. The pointer looks into the vector, so it must not be kept
// across add() or load(), which can replace its storage.
const Child* Children::child(int n) const {
  if (n < 1 || n > int(m_children.size())) return nullptr;
  return &m_children[size_t(n - 1)];
}

std::vector<int> Children::playing() const {
  std::vector<int> out;
  for (int n = 1; n <= int(m_children.size()); ++n)
    if (!m_children[size_t(n - 1)].removed) out.push_back(n);
  return out;
}

std::vector<int> Children::removedOnes() const {
  std::vector<int> out;
  for (int n = 1; n <= int(m_children.size()); ++n)
    if (m_children[size_t(n - 1)].removed) out.push_back(n);
  return out;
}

// An unknown number falls back to the documents folder, the same as the first child's, so callers
// that must tell them apart check child(n) first.
std::string Children::dirOf(int n) const {
  const Child* c = child(n);
  return join(m_root, c ? c->folder : "");
}

// "child3" waits in "child3.removed"; the first child has no folder name to build on and uses
// "first.removed".
std::string Children::asideDirOf(int n) const {
  const Child* c = child(n);
  return join(m_root, (c && !c->folder.empty() ? c->folder : std::string("first")) + ".removed");
}

eng::Table Children::table() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Child& c : m_children)
    list.push_back({{"picture", c.picture}, {"name", c.name}, {"folder", c.folder}, {"removed", c.removed}});
  return eng::Table(nlohmann::json{{"children", list}, {"nextFolder", m_nextFolder}});
}

bool Children::save() {
  // No events: the list is the grown-ups' business, not a game's table.
  eng::TableStore store(m_root, nullptr);
  return store.save(table(), kFile);
}

// Appends, so existing numbers hold and the new child's number is the new size. The folder is only
// named here, not created. If the save fails, the list and the folder counter both go back.
std::optional<int> Children::add(int picture, std::string name) {
  if (picture < 1 || picture > kPictures || int(playing().size()) >= kMaxChildren) return std::nullopt;
  if (name.size() > size_t(kMaxNameLength)) name.resize(size_t(kMaxNameLength));
  const std::vector<Child> before = m_children;
  const int nextBefore = m_nextFolder;
  m_children.push_back({.picture = picture, .name = std::move(name), .folder = "child" + std::to_string(m_nextFolder++)});
  if (!save()) {
    m_children = before;
    m_nextFolder = nextBefore;
    return std::nullopt;
  }
  return int(m_children.size());
}

// Choosing the picture already in use returns false without writing the file.
bool Children::setPicture(int n, int picture) {
  const Child* c = child(n);
  if (!c || picture < 1 || picture > kPictures || c->picture == picture) return false;
  const int before = c->picture;
  m_children[size_t(n - 1)].picture = picture;
  if (save()) return true;
  m_children[size_t(n - 1)].picture = before;
  return false;
}

bool Children::setName(int n, std::string name) {
  const Child* c = child(n);
  // Cut before comparing, so a long name that shortens to the present one counts as no change. The
  // cut also keeps the name within what parse() accepts on the next load.
  if (name.size() > size_t(kMaxNameLength)) name.resize(size_t(kMaxNameLength));
  if (!c || c->name == name) return false;
  std::string before = c->name;
  m_children[size_t(n - 1)].name = std::move(name);
  if (save()) return true;
  m_children[size_t(n - 1)].name = std::move(before);
  return false;
}

// Tables move before the list is written. If the run stops in between, the list still shows the
// child as present and settleFolders() brings the tables back at the next load.
bool Children::remove(int n) {
  const Child* c = child(n);
  if (!c || c->removed || playing().size() <= 1) return false;
  const std::string from = dirOf(n), aside = asideDirOf(n);
  const bool first = c->folder.empty();
  if (!(first ? moveTables(from, aside) : moveFolder(from, aside))) return false;
  m_children[size_t(n - 1)].removed = true;
  if (save()) {
    // The removed flag is already set, so playing() leaves n out, and the check for a last child
    // guarantees that it is not empty.
    if (m_current == n) m_current = playing().front();
    return true;
  }
  // The list still names the child: their tables go back where it says.
  m_children[size_t(n - 1)].removed = false;
  if (first) moveTables(aside, from);
  else moveFolder(aside, from);
  return false;
}

// The reverse of remove(), again with tables first and the list second. A removed child counts
// against the limit once more when put back, so a full list refuses.
bool Children::restore(int n) {
  const Child* c = child(n);
  if (!c || !c->removed || int(playing().size()) >= kMaxChildren) return false;
  const std::string to = dirOf(n), aside = asideDirOf(n);
  const bool first = c->folder.empty();
  std::error_code ec;
  // With nothing set aside, as for a child who never played, there is nothing to move and the
  // child is still put back.
  if (fs::exists(aside, ec) && !(first ? moveTables(aside, to) : moveFolder(aside, to))) return false;
  if (first) fs::remove(aside, ec);  // only when empty: a file left there stays
  m_children[size_t(n - 1)].removed = false;
  if (save()) return true;
  m_children[size_t(n - 1)].removed = true;
  // The write failed, so the tables return to the aside folder; for the first child moveTables()
  // makes it again if it was dropped above.
  if (first) moveTables(to, aside);
  else moveFolder(to, aside);
  return false;
}

}  // namespace shell
