// The display tree: every object on screen is a Node. Nodes are made through
// their parent (add<T>()) and owned by it; removing a node frees it at the end
// of the frame, so a listener may remove its own object safely.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/geometry.h"
#include "engine/input/touch_event.h"

namespace eng {

class Renderer;
struct KeptPicture;

/// Anchor presets as (horizontal, vertical) fractions of an object's size.
struct Anchor {
  double x = 0.5, y = 0.5;
  static constexpr Anchor topLeft() { return {0, 0}; }
  static constexpr Anchor topCenter() { return {0.5, 0}; }
  static constexpr Anchor topRight() { return {1, 0}; }
  static constexpr Anchor centerLeft() { return {0, 0.5}; }
  static constexpr Anchor center() { return {0.5, 0.5}; }
  static constexpr Anchor centerRight() { return {1, 0.5}; }
  static constexpr Anchor bottomLeft() { return {0, 1}; }
  static constexpr Anchor bottomCenter() { return {0.5, 1}; }
  static constexpr Anchor bottomRight() { return {1, 1}; }
};

/// Base of all display objects. The transform fields are public: they are the
/// state that tweens and physics animate.
class Node {
public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- transform and look (public: tweened and set freely) ---
  double x = 0, y = 0;            ///< anchor point in the parent's coordinates
  double xScale = 1, yScale = 1;  ///< scale about the anchor point
  double rotation = 0;            ///< degrees, clockwise on screen
  double alpha = 1;               ///< opacity 0..1, multiplied down the tree
  double anchorX = 0.5, anchorY = 0.5;  ///< anchor as fractions of the size (not for groups)
  bool visible = true;
  bool hitTestable = false;       ///< receives touches even when invisible or transparent
  bool inputEnabled = true;       ///< false: no touch reaches this subtree
  /// While faded or scaled, the subtree is drawn as one picture: at full
  /// opacity and size first, then that picture faded and scaled (as a whole:
  /// its parts do not show through each other). Only when the subtree hides
  /// the whole view (a scene with its backdrop); else it is drawn as usual.
  bool drawnAsOne = false;
  /// Ambient motion (a twinkle, a flock in the sky): a window may show the
  /// changes of this subtree a few frames late, at a lower rate, when
  /// nothing else on screen changes. Its state, and what every other frame
  /// shows, are as they would be without; only when its pixels reach the
  /// screen differs.
  bool ambient = false;
  /// Kept as a picture: a subtree that stays the same for a long time (a
  /// menu's thumbnail) is drawn once into a picture of its own and copied
  /// frame after frame while it is drawn the same way at the same place
  /// (while it changes, and where the renderer cannot draw into pictures,
  /// drawn as usual).
  bool prepared = false;
  std::string name;               ///< optional, shown in dumps
  /// Smallest touch box (content units): a tappable object smaller than this
  /// also answers within a box of this size centred on it (the picture keeps
  /// its size). 0: it answers on its own content only.
  double minTouchSize = 0;
  /// Part of the play a child must see (a board, a cell, a target): the
  /// layout keeps it inside the visible area; shown in dumps.
  bool playArea = false;
  /// Round (a round logo, a clock face): it is seen and answers taps only
  /// within the disc (or ellipse) inscribed in its box; shown in dumps.
  bool round = false;
  /// A picture's transparent margin (local units, each side): it answers taps
  /// only within what is drawn inside it, and its touch box leaves the margin
  /// out.
  double hitMargin = 0;
  /// Its children are brought into view by a scroll or by the play (a scroll
  /// view's content, a world that the camera follows), not held to the
  /// visible area across: dumps mark them `scrolled`.
  bool scrolls = false;

  /// Touch listener; return true to consume the phase.
  std::function<bool(TouchEvent&)> onTouch;
  /// Tap listener (a press and release close together); return true to consume.
  std::function<bool(TouchEvent&)> onTap;

  // --- hierarchy ---
  /// Makes a child of type T on top of the others; the parent owns it.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *node;
    adopt(std::move(node));
    return ref;
  }
  /// Takes ownership of a node made elsewhere, on top of the others.
  Node& adopt(std::unique_ptr<Node> child);
  /// Moves this node (with its subtree) under another parent, keeping its fields.
  void reparent(Node& newParent);
  /// Detaches the node; it is freed at the end of the frame.
  void removeSelf();
  /// Removes and frees all children (at the end of the frame).
  void removeChildren();
  Node* parent() const { return m_parent; }
  const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
  /// Draws last among its siblings.
  void toFront();
  /// Draws first among its siblings.
  void toBack();
  /// Unique id, never reused in a run.
  uint64_t id() const { return m_id; }
  /// False once removed.
  bool alive() const { return !m_removed; }

  // --- geometry ---
  void setPosition(double px, double py) { x = px; y = py; }
  void setScale(double s) { xScale = yScale = s; }
  void setAnchor(Anchor a) { anchorX = a.x; anchorY = a.y; }
  /// Local transform (parent coordinates <- own coordinates).
  Affine localTransform() const;
  /// Content coordinates <- own coordinates.
  Affine worldTransform() const;
  Vec2 localToContent(Vec2 p) const { return worldTransform().apply(p); }
  Vec2 contentToLocal(Vec2 p) const { return worldTransform().inverse().apply(p); }
  /// Size before scaling (0 for groups).
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }
  /// Bounds of the own content in own coordinates (empty for groups).
  virtual Box localBounds() const;
  /// Bounds of the own content drawn with `world` (content <- own
  /// coordinates); default: the corners of localBounds().
  virtual Box ownBoundsIn(const Affine& world) const;
  /// Bounds of the node and its subtree in content coordinates.
  Box contentBounds() const;
  /// Opacity with all parents' opacity multiplied in.
  double effectiveAlpha() const;
  /// Rotation with all parents' rotation added.
  double effectiveRotation() const;
  /// Visible here and in every parent.
  bool effectivelyVisible() const;
  /// True if a content point lies on this node's own content (groups: any child).
  virtual bool hitTest(Vec2 contentPoint) const;
  /// Its own local bounds less `hitMargin` (empty: it has none of its own).
  Box hitLocalBounds() const;
  /// The box in content units it answers taps in, its margin left out (before
  /// `minTouchSize`); a `round` node answers in the ellipse inscribed in it.
  Box hitShapeBox() const;
  bool inHitShape(Vec2 contentPoint) const;
  static bool insideEllipse(const Box& b, Vec2 p);
  /// The box, in content coordinates, within which a touch reaches this
  /// object: its bounds, grown about their centre to minTouchSize.
  Box touchBox() const;
  /// True if a touch at a content point reaches this object: on its content,
  /// or within its touch box.
  bool touchHit(Vec2 contentPoint) const;
  /// False where the children cannot be touched at a point (clipping containers).
  virtual bool childrenReachable(Vec2 contentPoint) const { (void)contentPoint; return true; }

  // --- engine hooks ---
  /// Type name for dumps ("group", "image", ...).
  virtual const char* typeName() const { return "group"; }
  /// Extra dump fields (asset, text, frame).
  virtual void describe(nlohmann::json& out) const { (void)out; }
  /// Per-frame update for animated objects (sprites); called by the frame loop.
  virtual void update(int64_t nowMs) { (void)nowMs; }
  /// True while update() changes the object frame by frame (a sprite
  /// playing, a scroll view gliding). Every type that overrides update()
  /// says so here: a window whose tree has none of these sleeps.
  virtual bool animating() const { return false; }
  /// Draws the own content (children are drawn by the tree walk).
  virtual void drawSelf(Renderer& r, const Affine& world, float alpha) const {
    (void)r; (void)world; (void)alpha;
  }
  /// Draws the node and its subtree.
  virtual void draw(Renderer& r, const Affine& parentWorld, float parentAlpha) const;
  /// True if the own content, drawn with this transform (screen pixels <- own
  /// coordinates) and opacity, hides every pixel of `view` completely.
  virtual bool hides(const Affine& toScreen, const Box& view, float alpha) const {
    (void)toScreen; (void)view; (void)alpha;
    return false;
  }
  /// False for nodes that cut their children to a box (containers).
  virtual bool childrenDrawnWhole() const { return true; }

protected:
  void drawChildren(Renderer& r, const Affine& world, float alpha) const;

private:
  void markRemoved();
  bool drawAsOne(Renderer& r, const Affine& parentWorld, const Affine& local, float alpha) const;
  bool drawKept(Renderer& r, const Affine& world, float alpha) const;
  mutable std::unique_ptr<KeptPicture> m_kept;  // the picture of a prepared subtree

  Node* m_parent = nullptr;
  std::vector<std::unique_ptr<Node>> m_children;
  uint64_t m_id;
  bool m_removed = false;
};

/// A plain group: its children are placed relative to its origin.
class Group : public Node {};

/// Weak reference to a node: get() is null once the node is gone.
class NodeRef {
public:
  NodeRef() = default;
  NodeRef(const Node* n) : m_id(n ? n->id() : 0) {}  // NOLINT: implicit on purpose
  Node* get() const;
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return m_id; }

private:
  uint64_t m_id = 0;
};

/// Draws a whole tree, beginning with the topmost object that hides the whole
/// screen (what lies under it is not drawn at all).
void drawTree(Renderer& r, const Node& root);

/// Number of live nodes (tests check that scenes free everything).
size_t liveNodeCount();

}  // namespace eng
