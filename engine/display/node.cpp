#include "engine/display/node.h"

#include "engine/app/detail/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {
// Live nodes by id, for NodeRef. Nodes register themselves for their lifetime.
std::unordered_map<uint64_t, Node*>& registry() {
  static std::unordered_map<uint64_t, Node*> r;
  return r;
}
// Nodes removed during this frame, freed by flushRemovedNodes().
std::vector<std::unique_ptr<Node>>& graveyard() {
  static std::vector<std::unique_ptr<Node>> g;
  return g;
}
uint64_t g_nextId = 1;

}  // namespace

Node::Node() : m_id(g_nextId++) { registry()[m_id] = this; }

Node::~Node() {
  m_children.clear();
  registry().erase(m_id);
}

Node& Node::adopt(std::unique_ptr<Node> child) {
  ENG_ASSERT(child && child->m_parent == nullptr);
  child->m_parent = this;
  m_children.push_back(std::move(child));
  return *m_children.back();
}

void Node::reparent(Node& newParent) {
  ENG_ASSERT(m_parent != nullptr);
  auto& sib = m_parent->m_children;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  ENG_ASSERT(it != sib.end());
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  m_parent = nullptr;
  newParent.adopt(std::move(self));
}

void Node::removeSelf() {
  if (m_removed) return;
  markRemoved();
  if (!m_parent) return;  // a root belongs to its scope, which frees it
  auto& sib = m_parent->m_children;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  if (it == sib.end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  m_parent = nullptr;
  graveyard().push_back(std::move(self));
}

void Node::markRemoved() {
  m_removed = true;
  for (auto& c : m_children) c->markRemoved();
}

void Node::removeChildren() {
  while (!m_children.empty()) m_children.back()->removeSelf();
}

void Node::toFront() {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  std::rotate(it, it + 1, sib.end());
}

void Node::toBack() {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  std::rotate(sib.begin(), it, it + 1);
}

Affine Node::localTransform() const { return Affine::make(x, y, rotation, xScale, yScale); }

Affine Node::worldTransform() const {
  Affine w = localTransform();
  for (const Node* p = m_parent; p; p = p->m_parent) w = p->localTransform() * w;
  return w;
}

Box Node::localBounds() const {
  Box b;
  const double w = width(), h = height();
  if (w <= 0 && h <= 0) return b;
  b.add(Vec2{-anchorX * w, -anchorY * h});
  b.add(Vec2{(1 - anchorX) * w, (1 - anchorY) * h});
  return b;
}

Box Node::ownBoundsIn(const Affine& w) const {
  Box out;
  const Box lb = localBounds();
  if (!lb.empty) {
    out.add(w.apply({lb.x1, lb.y1}));
    out.add(w.apply({lb.x2, lb.y1}));
    out.add(w.apply({lb.x1, lb.y2}));
    out.add(w.apply({lb.x2, lb.y2}));
  }
  return out;
}

Box Node::contentBounds() const {
  Box out = ownBoundsIn(worldTransform());
  for (auto& c : m_children)
    if (c->visible) out.add(c->contentBounds());
  return out;
}

double Node::effectiveAlpha() const {
  double a = alpha;
  for (const Node* p = m_parent; p; p = p->m_parent) a *= p->alpha;
  return a;
}

double Node::effectiveRotation() const {
  double r = rotation;
  for (const Node* p = m_parent; p; p = p->m_parent) r += p->rotation;
  return r;
}

bool Node::effectivelyVisible() const {
  for (const Node* p = this; p; p = p->m_parent)
    if (!p->visible) return false;
  return true;
}

namespace {
// `b` with `mx` and `my` taken off each side, never past its middle.
Box inset(Box b, double mx, double my) {
  mx = std::min(mx, (b.x2 - b.x1) / 2);
  my = std::min(my, (b.y2 - b.y1) / 2);
  b.x1 += mx;
  b.x2 -= mx;
  b.y1 += my;
  b.y2 -= my;
  return b;
}
}  // namespace

Box Node::hitLocalBounds() const {
  const Box lb = localBounds();
  if (lb.empty || hitMargin <= 0) return lb;
  return inset(lb, hitMargin, hitMargin);
}

bool Node::hitTest(Vec2 contentPoint) const {
  const Box lb = hitLocalBounds();
  if (!lb.empty) {
    const Vec2 p = contentToLocal(contentPoint);
    if (!round) return lb.contains(p);
    return insideEllipse(lb, p);
  }
  // A group: a margin or a round shape cuts what its children answer.
  if ((round || hitMargin > 0) && !inHitShape(contentPoint)) return false;
  for (auto& c : m_children) {
    if (!(c->visible && c->alpha > 0) && !c->hitTestable) continue;
    if (c->hitTest(contentPoint)) return true;
  }
  return false;
}

bool Node::insideEllipse(const Box& b, Vec2 p) {
  const double rx = (b.x2 - b.x1) / 2, ry = (b.y2 - b.y1) / 2;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (p.x - (b.x1 + b.x2) / 2) / rx, dy = (p.y - (b.y1 + b.y2) / 2) / ry;
  return dx * dx + dy * dy <= 1;
}

Box Node::hitShapeBox() const {
  Box b;
  const Affine w = worldTransform();
  if (!localBounds().empty) {
    const Box lb = hitLocalBounds();
    for (Vec2 p : {Vec2{lb.x1, lb.y1}, Vec2{lb.x2, lb.y1}, Vec2{lb.x1, lb.y2}, Vec2{lb.x2, lb.y2}}) b.add(w.apply(p));
    return b;
  }
  b = contentBounds();
  if (b.empty || hitMargin <= 0) return b;
  return inset(b, hitMargin * std::hypot(w.a, w.b), hitMargin * std::hypot(w.c, w.d));
}

bool Node::inHitShape(Vec2 contentPoint) const {
  const Box b = hitShapeBox();
  return round ? insideEllipse(b, contentPoint) : b.contains(contentPoint);
}

Box Node::touchBox() const {
  Box b = hitMargin > 0 ? hitShapeBox() : contentBounds();
  if (b.empty || minTouchSize <= 0) return b;
  const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  const double hw = std::max(b.x2 - b.x1, minTouchSize) / 2, hh = std::max(b.y2 - b.y1, minTouchSize) / 2;
  Box out;
  out.add(Vec2{cx - hw, cy - hh});
  out.add(Vec2{cx + hw, cy + hh});
  return out;
}

bool Node::touchHit(Vec2 contentPoint) const {
  if (hitTest(contentPoint)) return true;
  if (minTouchSize <= 0) return false;
  const Box t = touchBox();
  return round ? insideEllipse(t, contentPoint) : t.contains(contentPoint);
}

void Node::draw(Renderer& r, const Affine& parentWorld, float parentAlpha) const {
  if (!visible) return;
  const float a = parentAlpha * static_cast<float>(alpha);
  if (a <= 0.001f) return;
  const Affine local = localTransform();
  if (drawnAsOne && (a < 0.999f || !local.isIdentity()) && drawAsOne(r, parentWorld, local, a)) return;
  const Affine world = parentWorld * local;
  if (prepared && drawKept(r, world, a)) return;
  if (ambient) r.ambient(true);
  if (!r.covered(this)) drawSelf(r, world, a);
  drawChildren(r, world, a);
  if (ambient) r.ambient(false);
}

bool Node::drawKept(Renderer& r, const Affine& world, float a) const {
  if (!m_kept) m_kept = std::make_unique<KeptPicture>();
  return r.drawKept(*m_kept, [&] {
    if (ambient) r.ambient(true);
    if (!r.covered(this)) drawSelf(r, world, a);
    drawChildren(r, world, a);
    if (ambient) r.ambient(false);
  });
}

namespace {

// The last object in drawing order whose own content hides the whole view.
void findCover(const Node& n, const Affine& parentWorld, float parentAlpha, const Affine& toScreen, const Box& view,
               const Node*& found) {
  if (!n.visible) return;
  const float a = parentAlpha * float(n.alpha);
  if (a <= 0.001f) return;
  const Affine world = parentWorld * n.localTransform();
  if (n.hides(toScreen * world, view, a)) found = &n;
  if (!n.childrenDrawnWhole()) return;
  for (auto& c : n.children()) findCover(*c, world, a, toScreen, view, found);
}

bool isWithin(const void* node, const Node& tree) {
  if (node == &tree) return true;
  for (auto& c : tree.children())
    if (isWithin(node, *c)) return true;
  return false;
}

}  // namespace

bool Node::drawAsOne(Renderer& r, const Affine& parentWorld, const Affine& local, float a) const {
  // Something drawn later hides the whole view: nothing of this shows.
  const void* later = r.coveredUntil();
  if (later && !isWithin(later, *this)) return true;
  // At full opacity and size, in the parent's frame: it must hide the view
  // (the picture is opaque), and what it hides itself is left out.
  const Affine toScreen = r.contentToScreen() * parentWorld;
  const Box view = r.visibleBox();
  const Node* cover = nullptr;
  if (hides(toScreen, view, 1.0f)) cover = this;
  if (childrenDrawnWhole())
    for (auto& c : m_children) findCover(*c, parentWorld, 1.0f, r.contentToScreen(), view, cover);
  if (!cover || !r.beginLayer()) return false;
  r.setCoveredUntil(cover);
  if (!r.covered(this)) drawSelf(r, parentWorld, 1.0f);
  drawChildren(r, parentWorld, 1.0f);
  r.setCoveredUntil(nullptr);
  r.endLayer(view, toScreen * local * toScreen.inverse(), a);
  return true;
}

void drawTree(Renderer& r, const Node& root) {
  const Node* cover = nullptr;
  if (r.shortcuts()) findCover(root, Affine{}, 1.0f, r.contentToScreen(), r.visibleBox(), cover);
  r.setCoveredUntil(cover);
  root.draw(r, Affine{}, 1.0f);
  r.setCoveredUntil(nullptr);
}

void Node::drawChildren(Renderer& r, const Affine& world, float alpha) const {
  for (auto& c : m_children) c->draw(r, world, alpha);
}

Node* NodeRef::get() const {
  if (m_id == 0) return nullptr;
  auto it = registry().find(m_id);
  if (it == registry().end()) return nullptr;
  return it->second->alive() ? it->second : nullptr;
}

void flushRemovedNodes() {
  // Freeing may remove more nodes (destructors of owners); loop until quiet.
  while (!graveyard().empty()) {
    auto dead = std::move(graveyard());
    graveyard().clear();
    dead.clear();
  }
}

size_t liveNodeCount() { return registry().size(); }

}  // namespace eng
