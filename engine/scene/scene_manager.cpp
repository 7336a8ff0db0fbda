#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/metrics.h"

namespace eng {

const char* effectName(Effect e) {
  switch (e) {
    case Effect::None: return "none";
    case Effect::Fade: return "fade";
    case Effect::CrossFade: return "crossFade";
    case Effect::ZoomInOut: return "zoomInOut";
    case Effect::ZoomInOutFade: return "zoomInOutFade";
  }
  return "none";
}

Scope& Scene::view() const {
  ENG_ASSERT(m_view != nullptr);
  return *m_view;
}

bool Scene::leaveTo(const std::string& name, Transition t) {
  if (view().leaving()) return false;
  view().markLeaving();
  ctx().scenes().gotoScene(name, t);
  return true;
}

SceneManager::SceneManager(Context& ctx, Node& sceneLayer, Node& overlayLayer)
    : m_ctx(ctx), m_sceneLayer(sceneLayer), m_overlayLayer(overlayLayer) {}

SceneManager::~SceneManager() {
  for (auto& [name, s] : m_scenes)
    if (s->hasView()) discardView(*s);
}

void SceneManager::add(const std::string& name, Factory factory) { m_factories[name] = std::move(factory); }

Scene* SceneManager::find(const std::string& name) const {
  auto it = m_scenes.find(name);
  return it == m_scenes.end() ? nullptr : it->second.get();
}

Scene& SceneManager::obtain(const std::string& name) {
  auto it = m_scenes.find(name);
  if (it != m_scenes.end()) return *it->second;
  auto f = m_factories.find(name);
  std::unique_ptr<Scene> s = f != m_factories.end() ? f->second() : nullptr;
  if (!s) {
    log("no scene named %s; showing an empty one", name.c_str());
    s = std::make_unique<Scene>();
  }
  s->m_ctx = &m_ctx;
  s->m_name = name;
  return *(m_scenes[name] = std::move(s));
}

void SceneManager::prepare(const std::string& name) {
  Scene& s = obtain(name);
  if (s.hasView()) return;
  if (const auto pictures = s.pictures(); !pictures.empty()) m_ctx.assets().prefetch(pictures);
  if (const auto sounds = s.sounds(); !sounds.empty()) m_ctx.audio().prefetch(sounds);
}

void SceneManager::createView(Scene& s, Node& layer) {
  s.m_view = std::make_unique<Scope>(m_ctx, layer);
  // Faded and zoomed as a whole in transitions (one picture, drawn once).
  s.m_view->root().drawnAsOne = true;
  s.beginVisit(*s.m_view);
  if (const auto pictures = s.pictures(); !pictures.empty()) m_ctx.assets().prefetch(pictures);
  if (const auto sounds = s.sounds(); !sounds.empty()) m_ctx.audio().prefetch(sounds);
  s.create();
}

void SceneManager::discardView(Scene& s) {
  if (!s.m_view) return;
  s.destroy();
  s.m_view.reset();
  m_discarded = true;
}

bool SceneManager::busy() const {
  if (transitioning() || !m_requests.empty()) return true;
  for (auto& [name, s] : m_scenes)
    if (s->hasView() && s->view().hasPhysics()) return true;
  return false;
}

void SceneManager::stepPhysics() {
  for (auto& [name, s] : m_scenes)
    if (s->hasView()) s->view().stepPhysics();
}

void SceneManager::gotoScene(const std::string& name, Transition t) {
  // Built at the next frame's update: its pictures decode meanwhile.
  prepare(name);
  m_requests.push_back({0, name, t, false});
}
void SceneManager::showOverlay(const std::string& name, Transition t, bool modal) {
  m_requests.push_back({1, name, t, modal});
}
void SceneManager::hideOverlay(Transition t) { m_requests.push_back({2, "", t, false}); }

void SceneManager::removeHidden() {
  for (auto& [name, s] : m_scenes) {
    if (name == m_current || name == m_overlay) continue;
    if (m_anim && (m_anim->from == name || m_anim->to == name)) continue;
    if (s->hasView()) discardView(*s);
  }
}

void SceneManager::removeScene(const std::string& name) {
  if (name == m_current || name == m_overlay) return;
  if (m_anim && (m_anim->from == name || m_anim->to == name)) return;
  auto it = m_scenes.find(name);
  if (it == m_scenes.end()) return;
  discardView(*it->second);
  m_scenes.erase(it);
}

void SceneManager::unregister(const std::string& name) {
  if (name == m_current || name == m_overlay) return;
  removeScene(name);
  if (!m_scenes.count(name)) m_factories.erase(name);
}

std::string SceneManager::sceneOf(const Node& n) const {
  const Node* top = &n;
  while (top->parent() && top->parent() != &m_sceneLayer && top->parent() != &m_overlayLayer) top = top->parent();
  for (auto& [name, s] : m_scenes)
    if (s->hasView() && &s->view().root() == top) return name;
  return "";
}

void SceneManager::applyLook(Scene* s, double a, double scale) {
  if (!s || !s->hasView()) return;
  Group& r = s->view().root();
  r.alpha = std::clamp(a, 0.0, 1.0);
  r.visible = a > 0;
  const double sc = std::max(scale, 0.0001);
  r.xScale = r.yScale = sc;
  // Zoom about the content centre.
  r.x = kContentWidth / 2 * (1 - sc);
  r.y = kContentHeight / 2 * (1 - sc);
}

void SceneManager::startChange(const std::string& to, Transition t) {
  if (m_beforeChange) m_beforeChange();
  m_ctx.events().emit("scene", {{"name", to}, {"effect", effectName(t.effect)}, {"ms", t.timeMs}});
  closeOverlayNow();  // a scene change closes an open overlay at once
  Scene* from = m_current.empty() ? nullptr : &obtain(m_current);
  Scene& dest = obtain(to);
  if (!dest.hasView()) createView(dest, m_sceneLayer);
  dest.view().root().toFront();
  dest.show(Phase::Will);
  if (from) {
    from->hide(Phase::Will);
    if (from != &dest && from->hasView()) from->view().close();
  }
  m_anim = Anim{m_current, to, t, m_ctx.clock().nowMs(), false, true};
  m_current = to;
  if (t.effect == Effect::None || t.timeMs <= 0) {
    finishChange();
    return;
  }
  update(m_ctx.clock().nowMs());
}

void SceneManager::startReload(Transition t) {
  if (m_beforeChange) m_beforeChange();
  m_ctx.events().emit("scene", {{"name", m_current}, {"effect", effectName(t.effect)}, {"ms", t.timeMs}});
  closeOverlayNow();
  Scene& s = obtain(m_current);
  s.hide(Phase::Will);
  s.hide(Phase::Did);
  discardView(s);
  createView(s, m_sceneLayer);
  s.view().root().toFront();
  s.show(Phase::Will);
  // The same scene cannot cross itself: the new view comes in as the arriving half.
  m_anim = Anim{"", m_current, t, m_ctx.clock().nowMs(), false, true};
  if (t.effect == Effect::None || t.timeMs <= 0) {
    finishChange();
    return;
  }
  update(m_ctx.clock().nowMs());
}

void SceneManager::finishChange() {
  if (!m_anim) return;
  const Anim a = *m_anim;
  m_anim.reset();
  Scene* from = a.from.empty() ? nullptr : find(a.from);
  Scene* to = find(a.to);
  if (from && from != to) {
    from->hide(Phase::Did);
    discardView(*from);
  }
  applyLook(to, 1, 1);
  if (!to) return;
  to->show(Phase::Did);
  if (to->hasView())
    for (const auto& next : to->leadsTo()) prepare(next);
}

void SceneManager::startOverlay(const std::string& name, Transition t, bool modal) {
  closeOverlayNow();
  m_ctx.events().emit("overlay", {{"name", name}, {"shown", true}});
  Scene& o = obtain(name);
  if (!o.hasView()) createView(o, m_overlayLayer);
  m_overlay = name;
  m_modal = modal;
  o.show(Phase::Will);
  m_overlayAnim = Anim{"", name, t, m_ctx.clock().nowMs(), true, true};
  if (t.effect == Effect::None || t.timeMs <= 0) {
    finishOverlay();
    return;
  }
  applyLook(&o, 0, 1);
}

void SceneManager::closeOverlayNow() {
  if (!m_overlay.empty()) startHideOverlay({});
}

void SceneManager::startHideOverlay(Transition t) {
  if (m_overlayAnim) finishOverlay();
  if (m_overlay.empty()) return;
  m_ctx.events().emit("overlay", {{"name", m_overlay}, {"shown", false}});
  Scene& o = obtain(m_overlay);
  o.hide(Phase::Will);
  if (o.hasView()) o.view().close();
  m_overlayAnim = Anim{m_overlay, "", t, m_ctx.clock().nowMs(), true, false};
  if (t.effect == Effect::None || t.timeMs <= 0) finishOverlay();
}

void SceneManager::finishOverlay() {
  if (!m_overlayAnim) return;
  const Anim a = *m_overlayAnim;
  m_overlayAnim.reset();
  if (a.showing) {
    Scene* o = find(a.to);
    applyLook(o, 1, 1);
    if (o) o->show(Phase::Did);
  } else {
    Scene* o = find(a.from);
    if (o) {
      o->hide(Phase::Did);
      discardView(*o);
    }
    if (m_overlay == a.from) m_overlay.clear();
    m_modal = false;
  }
}

void SceneManager::updateInput() {
  for (auto& [name, s] : m_scenes) {
    if (!s->hasView()) continue;
    bool on = true;
    if (m_anim && (name == m_anim->from || name == m_anim->to)) on = false;
    if (name == m_current && !m_overlay.empty() && m_modal) on = false;
    if (name == m_overlay && m_overlayAnim) on = false;
    s->view().root().inputEnabled = on;
  }
}

void SceneManager::update(int64_t nowMs) {
  auto progress = [nowMs](const Anim& a) {
    return a.t.timeMs <= 0 ? 1.0 : std::clamp(double(nowMs - a.startMs) / double(a.t.timeMs), 0.0, 1.0);
  };
  if (m_anim) {
    const double p = progress(*m_anim);
    Scene* from = m_anim->from.empty() ? nullptr : find(m_anim->from);
    Scene* to = find(m_anim->to);
    switch (m_anim->t.effect) {
      case Effect::Fade:
        applyLook(from, p < 0.5 ? 1 - 2 * p : 0, 1);
        applyLook(to, p < 0.5 ? 0 : 2 * p - 1, 1);
        break;
      case Effect::CrossFade:
        applyLook(from, 1 - p, 1);
        applyLook(to, p, 1);
        break;
      case Effect::ZoomInOut:
      case Effect::ZoomInOutFade: {
        const bool fade = m_anim->t.effect == Effect::ZoomInOutFade;
        const double out = p < 0.5 ? 1 - 2 * p : 0, in = p < 0.5 ? 0 : 2 * p - 1;
        applyLook(from, fade ? out : (p < 0.5 ? 1 : 0), out);
        applyLook(to, fade ? in : (p < 0.5 ? 0 : 1), in);
        break;
      }
      case Effect::None: break;
    }
    if (p >= 1) finishChange();
  }
  if (m_overlayAnim) {
    const double p = progress(*m_overlayAnim);
    Scene* o = find(m_overlayAnim->showing ? m_overlayAnim->to : m_overlayAnim->from);
    applyLook(o, m_overlayAnim->showing ? p : 1 - p, 1);
    if (p >= 1) finishOverlay();
  }
  auto requests = std::move(m_requests);
  m_requests.clear();
  for (auto& r : requests) {
    if (r.kind == 0) {
      const bool arriving = m_anim && m_anim->to == r.name;
      if (m_anim) finishChange();
      if (r.name == m_current) {
        if (!arriving) startReload(r.t);
        continue;
      }
      startChange(r.name, r.t);
    } else if (r.kind == 1) {
      startOverlay(r.name, r.t, r.modal);
    } else {
      startHideOverlay(r.t);
    }
  }
  updateInput();
}

}  // namespace eng
