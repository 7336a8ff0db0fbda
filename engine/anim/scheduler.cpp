#include "engine/anim/scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/display/shapes.h"

namespace eng {

namespace {
template <class V, class T>
void unregister(V& list, T* p) {
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}
template <class V, class Id>
bool cancelById(V& entries, Id id) {
  if (!id) return false;
  for (auto& e : entries)
    if (e.id == id && !e.dead) {
      e.dead = true;
      return true;
    }
  return false;
}
template <class V>
void cancelEvery(V& entries) {
  for (auto& e : entries) e.dead = true;
}
template <class V>
void compact(V& entries) {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e.dead; }), entries.end());
}
// Steps a snapshot of the live objects; one destroyed meanwhile is skipped.
template <class T>
void stepAll(std::vector<T*>& live, int64_t now) {
  const std::vector<T*> snapshot = live;
  for (T* p : snapshot)
    if (std::find(live.begin(), live.end(), p) != live.end()) p->step(now);
}
}  // namespace

int64_t Scheduler::nowMs() const { return m_clock.nowMs(); }
void Scheduler::stepTimers() { stepAll(m_timers, nowMs()); }
void Scheduler::stepTweens() { stepAll(m_tweens, nowMs()); }
void Scheduler::stepCallbacks() { stepAll(m_callbacks, nowMs()); }

// --- Timers ---

Timers::Timers(Scheduler& s) : m_s(s) { m_s.m_timers.push_back(this); }
Timers::~Timers() { unregister(m_s.m_timers, this); }

TimerId Timers::after(int64_t delayMs, std::function<void()> fn, int count) {
  const TimerId id{m_s.nextId()};
  const int64_t d = std::max<int64_t>(0, delayMs);
  m_entries.push_back({id, m_s.nowMs() + d, d, count, std::move(fn), false});
  return id;
}

bool Timers::cancel(TimerId id) { return cancelById(m_entries, id); }

void Timers::cancelAll() { cancelEvery(m_entries); }

size_t Timers::pending() const {
  return size_t(std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e.dead; }));
}

std::optional<int64_t> Timers::nextDueMs() const {
  std::optional<int64_t> due;
  for (const Entry& e : m_entries)
    if (!e.dead && (!due || e.dueMs < *due)) due = e.dueMs;
  return due;
}

void Timers::step(int64_t now) {
  // Index loop: a callback may add timers (appended, looked at next frame's
  // pass if their time has not come) or cancel others.
  const size_t n = m_entries.size();
  for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
    if (m_entries[i].dead || now < m_entries[i].dueMs) continue;
    Entry& e = m_entries[i];
    if (e.left == 1) e.dead = true;
    else {
      if (e.left > 1) --e.left;
      e.dueMs += std::max<int64_t>(1, e.periodMs);
    }
    auto fn = e.fn;  // the entry may move if the callback adds timers
    if (fn) fn();
  }
  compact(m_entries);
}

// --- Tweens ---

Tweens::Tweens(Scheduler& s) : m_s(s) { m_s.m_tweens.push_back(this); }
Tweens::~Tweens() { unregister(m_s.m_tweens, this); }

static double* field(Node& n, int i) {
  switch (i) {
    case 0: return &n.x;
    case 1: return &n.y;
    case 2: return &n.xScale;
    case 3: return &n.yScale;
    case 4: return &n.rotation;
    case 5: return &n.alpha;
    case 6: {
      auto* s = dynamic_cast<Shape*>(&n);
      return s ? &s->strokeWidth : nullptr;
    }
  }
  return nullptr;
}
static std::optional<double>& prop(TweenProps& p, int i) {
  std::optional<double>* all[] = {&p.x, &p.y, &p.xScale, &p.yScale, &p.rotation, &p.alpha, &p.strokeWidth};
  return *all[i];
}
static constexpr int kProps = 7;

TweenId Tweens::to(Node& n, const TweenProps& target, TweenDef def) {
  const TweenId id{m_s.nextId()};
  m_entries.push_back({id, NodeRef(&n), target, {}, m_s.nowMs(), std::move(def), false, false});
  return id;
}

TweenId Tweens::from(Node& n, const TweenProps& fromProps, TweenDef def) {
  TweenProps target;
  TweenProps f = fromProps;
  for (int i = 0; i < kProps; ++i) {
    double* fp = field(n, i);
    if (!prop(f, i) || !fp) continue;
    prop(target, i) = *fp;
    *fp = *prop(f, i);
  }
  return to(n, target, std::move(def));
}

bool Tweens::cancel(TweenId id) { return cancelById(m_entries, id); }

void Tweens::cancelAll(const Node& n) {
  for (auto& e : m_entries)
    if (e.node.id() == n.id()) e.dead = true;
}

void Tweens::cancelAll() { cancelEvery(m_entries); }

size_t Tweens::running() const {
  return size_t(std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e.dead && e.node; }));
}

std::optional<int64_t> Tweens::nextMoveMs(int64_t now) const {
  std::optional<int64_t> next;
  for (const Entry& e : m_entries) {
    // A tween whose object is gone is only dropped: it moves nothing.
    if (e.dead || !e.node) continue;
    const int64_t at = e.begun ? now : std::max(now, e.startMs + e.def.delayMs);
    if (!next || at < *next) next = at;
  }
  return next;
}

void Tweens::step(int64_t now) {
  const size_t n = m_entries.size();
  for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.dead) continue;
    Node* node = e.node.get();
    if (!node) {
      e.dead = true;
      continue;
    }
    const int64_t elapsed = now - e.startMs - e.def.delayMs;
    if (elapsed < 0) continue;
    if (!e.begun) {
      e.begun = true;
      for (int k = 0; k < kProps; ++k)
        if (prop(e.target, k))
          if (double* f = field(*node, k)) prop(e.start, k) = *f;
    }
    const double t = e.def.timeMs <= 0 ? 1.0 : std::min(1.0, double(elapsed) / double(e.def.timeMs));
    const double p = ease(e.def.ease, t);
    for (int k = 0; k < kProps; ++k) {
      const auto& to = prop(e.target, k);
      if (!to) continue;
      double* f = field(*node, k);
      if (!f) continue;
      const double s = *prop(e.start, k);
      *f = t >= 1 ? *to : s + (*to - s) * p;
    }
    if (t >= 1) {
      e.dead = true;
      auto done = std::move(e.def.onComplete);
      if (done) done();
    }
  }
  compact(m_entries);
}

// --- FrameCallbacks ---

FrameCallbacks::FrameCallbacks(Scheduler& s) : m_s(s) { m_s.m_callbacks.push_back(this); }
FrameCallbacks::~FrameCallbacks() { unregister(m_s.m_callbacks, this); }

FrameTaskId FrameCallbacks::add(std::function<void(int64_t)> fn) {
  const FrameTaskId id{m_s.nextId()};
  m_entries.push_back({id, std::move(fn), false});
  return id;
}

bool FrameCallbacks::remove(FrameTaskId id) { return cancelById(m_entries, id); }

void FrameCallbacks::removeAll() { cancelEvery(m_entries); }

size_t FrameCallbacks::count() const {
  return size_t(std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e.dead; }));
}

void FrameCallbacks::step(int64_t now) {
  const size_t n = m_entries.size();
  for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
    if (m_entries[i].dead) continue;
    auto fn = m_entries[i].fn;
    if (fn) fn(now);
  }
  compact(m_entries);
}

std::optional<int64_t> Scheduler::nextActivityMs() const {
  const int64_t now = nowMs();
  for (const FrameCallbacks* f : m_callbacks)
    if (f->count() > 0) return now;
  std::optional<int64_t> next;
  auto take = [&](std::optional<int64_t> t) {
    if (t && (!next || *t < *next)) next = std::max(now, *t);
  };
  for (const Tweens* t : m_tweens) take(t->nextMoveMs(now));
  for (const Timers* t : m_timers) take(t->nextDueMs());
  return next;
}

Scheduler::Census Scheduler::census() const {
  Census c;
  c.scopes = m_timers.size();
  for (const Timers* t : m_timers) c.timers += t->pending();
  for (const Tweens* t : m_tweens) c.tweens += t->running();
  for (const FrameCallbacks* f : m_callbacks) c.frameTasks += f->count();
  return c;
}

}  // namespace eng
