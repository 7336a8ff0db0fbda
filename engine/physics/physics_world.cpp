#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/detail/world.h"

namespace eng {

size_t g_liveBodies = 0;

Physics::Physics() : m(std::make_unique<Impl>()) {}
Physics::~Physics() { g_liveBodies -= m->liveBodies; }

size_t liveBodyCount() { return g_liveBodies; }

// --- world ---

void Physics::setGravity(Vec2 g) { m->world.SetGravity(toB2(g)); }
Vec2 Physics::gravity() const { return fromB2(m->world.GetGravity()); }
void Physics::setIterations(int velocity, int position) {
  m->velocityIterations = std::max(1, velocity);
  m->positionIterations = std::max(1, position);
}
void Physics::setSubSteps(int n) { m->subSteps = std::max(1, n); }
void Physics::setPaused(bool paused) { m->paused = paused; }
bool Physics::paused() const { return m->paused; }
void Physics::setFrame(NodeRef frame) { m->frame = frame; }
Vec2 Physics::contentToWorld(Vec2 p) const { return m->frameTransform().inverse().apply(p); }
Vec2 Physics::worldToContent(Vec2 p) const { return m->frameTransform().apply(p); }

void Physics::step() {
  ENG_ASSERT(!m->stepping);  // not from the contact handler
  m->events.clear();
  if (m->paused) return;
  m->stepping = true;
  m->pullNodes();
  m->rememberPlaces();
  const float dt = float(kStepSec / m->subSteps);
  m->simulating = true;
  for (int i = 0; i < m->subSteps; ++i) {
    m->limitSpeeds(dt, false);
    m->world.Step(dt, m->velocityIterations, m->positionIterations);
    m->limitSpeeds(dt, true);
  }
  m->simulating = false;
  m->pushNodes();
  m->events.swap(m->pending);
  m->pending.clear();
  if (m->handler) {
    // The handler may create and destroy; the events list is not touched.
    const std::vector<ContactEvent> events = m->events;
    for (const ContactEvent& e : events) m->handler(e);
  }
  m->stepping = false;
}

const std::vector<ContactEvent>& Physics::contacts() const { return m->events; }
void Physics::setContactHandler(std::function<void(const ContactEvent&)> fn) { m->handler = std::move(fn); }

}  // namespace eng
