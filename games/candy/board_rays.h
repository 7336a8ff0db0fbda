// The board's questions answered by ray casts in the scene's physics world:
// each gem (and each column foot) is a small circle whose body's tag is the
// gem's id. Coordinates are board units (the world's frame is the board).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/bodies.h"
#include "games/candy/rules.h"

namespace eng {
class Node;
class Physics;
}

namespace games::candy {

/// Makes a gem's body: a circle of a quarter cell, static for a foot, else
/// dynamic; it never collides with another (the bodies serve the rays only).
eng::BodyId makeGemBody(eng::Physics& world, eng::Vec2 at, bool foot, int tag, const eng::Node* node);

/// Ray-cast queries; `kindOf` gives the kind of the gem a tag names (0: none).
class BoardRays {
public:
  BoardRays(eng::Physics& world, std::function<int(int tag)> kindOf);

  /// Same-kind gems met by the four 2000-unit rays from a gem's centre, each
  /// counted nearest first up to the first of another kind.
  Runs runs(eng::Vec2 at, int kind) const;
  /// The ray from the tapped gem to the selected one meets the selected gem
  /// alone, and the two are not diagonal.
  bool swapAllowed(eng::Vec2 tapped, eng::Vec2 selected, eng::BodyId selectedBody) const;
  /// The gems of a column from its foot up, nearest first, each found by a
  /// ray cast up from the one below (the collapse's walk): their tags.
  std::vector<int> columnUp(eng::Vec2 foot) const;
  /// Gems within 500 units above a foot (the refill's count).
  int columnCount(eng::Vec2 foot) const;

private:
  eng::Physics& m_world;
  std::function<int(int)> m_kindOf;
};

}  // namespace games::candy
