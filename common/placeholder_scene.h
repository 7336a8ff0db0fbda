// A stand-in for a game still to be written: its title and a way back.
#pragma once
#include <string>

#include "engine/scene/scene.h"

namespace eng {
class SceneManager;
}

namespace common {

struct GameFacts;
struct Shared;

class PlaceholderScene : public eng::Scene {
public:
  explicit PlaceholderScene(std::string title) : m_title(std::move(title)) {}
  void create() override;

private:
  std::string m_title;
};

/// Registers a stand-in scene under each scene name of `facts`.
void registerPlaceholders(eng::SceneManager& scenes, const GameFacts& facts);

}  // namespace common
