#include "games/candy/board_rays.h"

#include <cmath>
#include <utility>

#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "games/candy/tuning.h"

namespace games::candy {

namespace tn = tuning;
using eng::Vec2;

eng::BodyId makeGemBody(eng::Physics& world, Vec2 at, bool foot, int tag, const eng::Node* node) {
  const eng::BodyId body = world.createBody(eng::BodyDef{
      .type = foot ? eng::BodyType::Static : eng::BodyType::Dynamic,
      .position = at,
      .fixedRotation = true,
      .node = node,
      .tag = tag,
  });
  world.addShape(body, eng::CircleShape{.radius = tn::kBodyRadius,
                                        .material = {.friction = tn::kBodyFriction,
                                                     .bounce = tn::kBodyBounce,
                                                     .filter = {.category = 0x0001, .mask = 0}}});
  return body;
}

BoardRays::BoardRays(eng::Physics& world, std::function<int(int)> kindOf)
    : m_world(world), m_kindOf(std::move(kindOf)) {}

Runs BoardRays::runs(Vec2 p, int kind) const {
  // A ray starts inside its own gem, so that gem is never among its hits.
  auto run = [&](Vec2 d) {
    int n = 0;
    for (const auto& hit : m_world.rayCastAll(p, {p.x + d.x * tn::kRayLength, p.y + d.y * tn::kRayLength})) {
      if (m_kindOf(int(m_world.tag(hit.body))) != kind) break;
      ++n;
    }
    return n;
  };
  return Runs{.left = run({-1, 0}), .right = run({1, 0}), .up = run({0, -1}), .down = run({0, 1})};
}

bool BoardRays::swapAllowed(Vec2 tapped, Vec2 selected, eng::BodyId selectedBody) const {
  const auto hits = m_world.rayCastAll(tapped, selected);
  const bool alone = hits.size() == 1 && hits[0].body == selectedBody;
  const bool diagonal = std::fabs(tapped.x - selected.x) > 1 && std::fabs(tapped.y - selected.y) > 1;
  return alone && !diagonal;
}

std::vector<int> BoardRays::columnUp(Vec2 foot) const {
  std::vector<int> out;
  Vec2 from = foot;
  while (auto hit = m_world.rayCastNearest(from, {from.x, from.y - tn::kRayLength})) {
    const int tag = int(m_world.tag(hit->body));
    if (m_kindOf(tag) == 0) break;
    out.push_back(tag);
    from = m_world.position(hit->body);
  }
  return out;
}

int BoardRays::columnCount(Vec2 foot) const {
  return int(m_world.rayCastAll(foot, {foot.x, foot.y - tn::kRefillRayLength}).size());
}

}  // namespace games::candy
