#include "engine/app/stage.h"

#include "engine/scene/scope.h"

namespace eng {

Stage::Stage() : m_root(std::make_unique<Group>()) {
  m_background = &m_root->add<Group>();
  m_scenes = &m_root->add<Group>();
  m_overlay = &m_root->add<Group>();
  m_top = &m_root->add<Group>();
  m_alert = &m_root->add<Group>();
}

Stage::~Stage() { m_scope.reset(); }

void Stage::makeScope(Context& ctx) { m_scope = std::make_unique<Scope>(ctx, *m_top); }
void Stage::dropScope() { m_scope.reset(); }

}  // namespace eng
