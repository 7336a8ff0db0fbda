// A stand-in for a game that has not landed yet: its name and a way back.
#pragma once
#include <string>

#include "engine/scene/scene.h"

namespace shell {

class PlaceholderScene : public eng::Scene {
public:
  explicit PlaceholderScene(std::string title) : m_title(std::move(title)) {}
  void create() override;

private:
  std::string m_title;
};

}  // namespace shell
