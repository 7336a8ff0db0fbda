#include "games/g2048/rules.h"

#include <algorithm>
#include <cassert>

namespace games::g2048 {

namespace {

struct Cell {
  int row, col;
};

// Position k (0 = at the wall) of line `line` (1..4) for a move direction.
Cell cellOf(Dir d, int line, int k) {
  switch (d) {
    case Dir::Left: return {line, k + 1};
    case Dir::Right: return {line, kSize - k};
    case Dir::Up: return {k + 1, line};
    case Dir::Down: return {kSize - k, line};
  }
  return {line, k + 1};
}

}  // namespace

const char* dirName(Dir d) {
  switch (d) {
    case Dir::Left: return "left";
    case Dir::Right: return "right";
    case Dir::Up: return "up";
    case Dir::Down: return "down";
  }
  return "?";
}

int spawnValue(int draw) { return draw < 9 ? 2 : 4; }

int Board::place(int row, int col, int value) {
  assert(row >= 1 && row <= kSize && col >= 1 && col <= kSize && m_cells[row - 1][col - 1] == 0);
  assert(value >= 2 && (value & (value - 1)) == 0);
  Tile t;
  t.id = m_nextId++;
  t.value = value;
  t.level = 0;
  for (int v = value; v > 1; v >>= 1) ++t.level;
  t.row = row;
  t.col = col;
  m_tiles.push_back(t);
  m_cells[row - 1][col - 1] = t.id;
  return t.id;
}

std::optional<Tile> Board::spawn(common::Rng& rng) {
  std::vector<Cell> empty;
  for (int r = 1; r <= kSize; ++r)
    for (int c = 1; c <= kSize; ++c)
      if (m_cells[r - 1][c - 1] == 0) empty.push_back({r, c});
  if (empty.empty()) return std::nullopt;
  const Cell cell = empty[size_t(rng.range(0, int64_t(empty.size()) - 1))];
  const int value = spawnValue(int(rng.range(1, 10)));
  return *tile(place(cell.row, cell.col, value));
}

Tile* Board::find(int id) {
  for (auto& t : m_tiles)
    if (t.id == id) return &t;
  return nullptr;
}

const Tile* Board::tile(int id) const { return const_cast<Board*>(this)->find(id); }

const Tile* Board::at(int row, int col) const {
  if (row < 1 || row > kSize || col < 1 || col > kSize) return nullptr;
  const int id = m_cells[row - 1][col - 1];
  return id ? tile(id) : nullptr;
}

Doubling Board::doubleNow(Tile& t) {
  t.level += 1;
  t.value *= 2;
  m_score += t.value;
  const bool win = t.value == kWinValue;
  if (win) m_won = true;
  return {t.id, t.value, t.level, m_score, win};
}

MoveResult Board::move(Dir d) {
  MoveResult out;
  for (int line = 1; line <= kSize; ++line) {
    int gap = 0;
    for (int k = 0; k < kSize; ++k) {
      const Cell here = cellOf(d, line, k);
      int& slot = m_cells[here.row - 1][here.col - 1];
      if (slot == 0) {
        ++gap;
        continue;
      }
      Tile* t = find(slot);
      // The nearest tile toward the wall, on the board as it is now.
      Tile* n = nullptr;
      for (int j = k - 1; j >= 0 && !n; --j) {
        const Cell c = cellOf(d, line, j);
        if (const int id = m_cells[c.row - 1][c.col - 1]) n = find(id);
      }
      if (n && n->value == t->value && !t->merged && !n->merged) {
        t->merged = n->merged = true;
        const int goneId = t->id;
        slot = 0;
        ++gap;
        Merge m{goneId, n->id, n->sliding};
        if (n->sliding)
          n->doublingWaits = true;
        else
          out.doublings.push_back(doubleNow(*n));
        // Off the board at once, but a doubling it still waits for comes with its slide's end.
        if (t->doublingWaits) m_goneWaiting.push_back(*t);
        m_tiles.erase(std::find_if(m_tiles.begin(), m_tiles.end(), [&](const Tile& x) { return x.id == goneId; }));
        out.merges.push_back(m);
        out.moved = true;
      } else if (gap > 0) {
        const Cell to = cellOf(d, line, k - gap);
        slot = 0;
        m_cells[to.row - 1][to.col - 1] = t->id;
        t->row = to.row;
        t->col = to.col;
        t->sliding = true;
        out.slides.push_back({t->id, to.row, to.col});
        out.moved = true;
      }
    }
  }
  for (auto& t : m_tiles) t.merged = false;
  return out;
}

MoveResult Board::swipe(Dir d, common::Rng& rng) {
  MoveResult out = move(d);
  if (out.moved) out.spawned = spawn(rng);
  return out;
}

std::optional<Doubling> Board::slideEnded(int tileId) {
  Tile* t = find(tileId);
  if (!t) {
    auto gone = std::find_if(m_goneWaiting.begin(), m_goneWaiting.end(), [&](const Tile& x) { return x.id == tileId; });
    if (gone == m_goneWaiting.end()) return std::nullopt;
    Tile late = *gone;
    m_goneWaiting.erase(gone);
    return doubleNow(late);
  }
  if (!t->sliding) return std::nullopt;
  t->sliding = false;
  if (!t->doublingWaits) return std::nullopt;
  t->doublingWaits = false;
  return doubleNow(*t);
}

std::vector<Tile> Board::tiles() const {
  std::vector<Tile> out;
  for (int r = 1; r <= kSize; ++r)
    for (int c = 1; c <= kSize; ++c)
      if (const Tile* t = at(r, c)) out.push_back(*t);
  return out;
}

std::array<int, kSize * kSize> Board::values() const {
  std::array<int, kSize * kSize> out{};
  for (int r = 1; r <= kSize; ++r)
    for (int c = 1; c <= kSize; ++c)
      if (const Tile* t = at(r, c)) out[size_t((r - 1) * kSize + (c - 1))] = t->value;
  return out;
}

int Board::emptyCount() const {
  int n = 0;
  for (auto& row : m_cells)
    for (int id : row) n += id == 0;
  return n;
}

}  // namespace games::g2048
