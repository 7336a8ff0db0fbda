// The ride's physical world: a level's terrain with its flat extensions, the
// tent and three walls, the train (engine and two cars on wheel joints, tied
// by two distance joints and two board couplings), and the level's pieces.
// Everything lives in one world group that is the physics world's frame, so
// world coordinates are the group's own. Owned by the ride scene's visit; a
// level build makes a new one.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/bodies.h"
#include "engine/physics/joints.h"

namespace eng {
class Assets;
class Group;
class Image;
class Node;
class Physics;
}  // namespace eng

namespace games::train {

/// One vehicle: body and two wheels (rear first).
struct Vehicle {
  eng::BodyId body;
  std::array<eng::BodyId, 2> wheels;
  eng::Image* image = nullptr;
};

/// One dropped piece.
struct Piece {
  int kind = 0;
  eng::BodyId body;
  eng::Image* image = nullptr;
};

class TrainWorld {
public:
  /// Builds nothing yet; `group` is the world group (also the physics frame).
  TrainWorld(eng::Physics& physics, eng::Assets& assets, eng::Group& group);

  /// Terrain n, its extensions, the tent and the walls; returns h.
  double buildTerrain(int n);
  /// The train on a terrain of height h.
  void buildTrain(double h);
  /// The pieces of a level, i-th at (668 + 10 i, -100 i).
  void dropPieces(const std::vector<int>& kinds, double ancho = 1136);
  /// Removes the start and goal walls (the end wall stays).
  void removeStartAndGoalWalls();
  /// Torque on each engine wheel, or its spin set back to the cap.
  void drive(double torque, double capDegPerSec);
  /// Removes boards A and C and the eight joints between the vehicles, once.
  /// Returns true if it removed anything.
  bool breakCouplings();

  const Vehicle& engine() const { return m_engine; }
  const Vehicle& car(int i) const { return i == 1 ? m_car1 : m_car2; }
  const std::vector<Piece>& pieces() const { return m_pieces; }
  eng::Vec2 position(eng::BodyId b) const;
  double rotation(eng::BodyId b) const;
  double terrainHeight() const { return m_h; }
  bool couplingsWhole() const { return m_whole; }
  eng::Image* tent() const { return m_tent; }
  /// Every image of the train (for its taps).
  std::vector<eng::Image*> trainImages() const { return m_trainImages; }
  eng::Physics& physics() { return m_physics; }

private:
  Vehicle buildVehicle(const std::string& name, const std::string& picture, eng::Vec2 origin, double bodyDy,
                       eng::Vec2 rearWheel, eng::Vec2 frontWheel, bool traced);
  eng::BodyId board(const std::string& name, eng::Vec2 centre);
  eng::BodyId wall(const std::string& name, double x);

  eng::Physics& m_physics;
  eng::Assets& m_assets;
  eng::Group& m_group;
  eng::Group* m_terrainGroup = nullptr;
  eng::Group* m_trainGroup = nullptr;
  eng::Group* m_pieceGroup = nullptr;
  double m_h = 0;
  eng::BodyId m_startWall, m_goalWall, m_endWall;
  Vehicle m_engine, m_car1, m_car2;
  std::array<eng::BodyId, 4> m_boards;
  std::vector<eng::JointId> m_links;  ///< the two distance joints and six pivots
  bool m_whole = false;
  eng::Image* m_tent = nullptr;
  std::vector<eng::Image*> m_trainImages;
  std::vector<Piece> m_pieces;
};

}  // namespace games::train
