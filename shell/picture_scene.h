// Scene `childpicture`: the sixteen animals of the children's pictures. From
// the corner's add button a tap adds a child with that picture; from a
// child's page it gives them that picture.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}

namespace shell {

struct Family;

struct PictureVisit {
  bool chosen = false;
};

class PictureScene : public eng::VisitScene<PictureVisit> {
public:
  PictureScene(common::Shared& shared, Family& family) : m_shared(shared), m_family(family) {}
  std::vector<std::string> pictures() const override;
  void create() override;

  static constexpr int kChangeMs = 300;

private:
  void choose(int picture);
  const char* backTo() const;
  common::Shared& m_shared;
  Family& m_family;
};

}  // namespace shell
