#include "engine/app/context.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/scene/scope.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"

namespace eng {


Scope::Scope(Context& ctx, Node& layer)
    : m_ctx(ctx),
      m_root(&layer.add<Group>()),
      m_timers(ctx.scheduler()),
      m_tweens(ctx.scheduler()),
      m_frames(ctx.scheduler()) {}

uint64_t Scope::onScreenTouch(std::function<bool(TouchEvent&)> fn) {
  const uint64_t id = m_ctx.touch().addScreenListener(std::move(fn));
  m_screenListeners.push_back(id);
  return id;
}

void Scope::removeScreenTouch(uint64_t id) {
  m_ctx.touch().removeScreenListener(id);
  std::erase(m_screenListeners, id);
}

uint64_t Scope::onKey(std::function<bool(const KeyEvent&)> fn) {
  const uint64_t id = m_ctx.keys().addHandler(std::move(fn));
  m_keyHandlers.push_back(id);
  return id;
}

Scope::~Scope() {
  m_visit.reset();  // while everything it points at is still there
  for (auto id : m_screenListeners) m_ctx.touch().removeScreenListener(id);
  for (auto id : m_keyHandlers) m_ctx.keys().removeHandler(id);
  m_timers.cancelAll();
  m_tweens.cancelAll();
  m_frames.removeAll();
  m_sounds.reset();  // first: no callback of this scope may run after it
  m_physics.reset();
  m_root->removeSelf();
}

void Scope::close() {
  if (m_closed) return;
  m_closed = true;
  m_leaving = true;
  m_timers.cancelAll();
  m_frames.removeAll();
  if (m_sounds) m_sounds->dropCompletions();
}

Sounds& Scope::sounds() {
  if (!m_sounds) {
    m_sounds = std::make_unique<Sounds>(m_ctx.audio());
    if (m_closed) m_sounds->dropCompletions();
  }
  return *m_sounds;
}

Physics& Scope::physics() {
  if (!m_physics) m_physics = std::make_unique<Physics>();
  return *m_physics;
}

void Scope::stepPhysics() {
  if (m_physics) m_physics->step();
}

}  // namespace eng
