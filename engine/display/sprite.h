// Sprites: frames cut from a sheet of equal cells (or a list of pictures),
// played in named sequences.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/display/node.h"

namespace eng {

/// A named run of frames. Either start+count or an explicit frame list
/// (frames counted from 1, as in the sheet's reading order).
struct SequenceDef {
  std::string name = "default";
  int start = 1;
  int count = 1;
  std::vector<int> frames;  ///< explicit list; overrides start/count when not empty
  int timeMs = 1000;        ///< time for one cycle through the sequence
  int loopCount = 0;        ///< 0 = forever
};

/// A sheet of equal frames, read left to right, top to bottom.
struct SheetDef {
  int frameWidth = 0, frameHeight = 0;
  int frameCount = 0;  ///< 0: every whole cell of the sheet
};

/// A sprite from a sheet, or a frame-animation clip from separate pictures.
class Sprite : public Node {
public:
  Sprite(TextureRef sheet, const SheetDef& sheetDef, std::vector<SequenceDef> sequences);
  /// A clip: one picture per frame, played in a loop at `fps` frames a second.
  Sprite(std::vector<TextureRef> pictures, double fps);

  void play();
  void pause();
  bool isPlaying() const { return m_playing; }
  /// Selects a sequence (by name) and rewinds it to its first frame; not playing.
  void setSequence(const std::string& name);
  const std::string& sequence() const;
  /// Frame within the current sequence, from 1.
  void setFrame(int frame);
  int frame() const { return m_frame; }
  /// Called when a sequence with a loop count ends.
  std::function<void()> onEnded;
  /// Tint multiplied into the frames' colours (white: as drawn).
  Color tint{1, 1, 1, 1};

  double width() const override { return m_fw; }
  double height() const override { return m_fh; }
  const char* typeName() const override { return "sprite"; }
  void describe(nlohmann::json& out) const override;
  void update(int64_t nowMs) override;
  bool animating() const override { return m_playing; }
  void drawSelf(Renderer& r, const Affine& world, float alpha) const override;

private:
  int sheetFrame() const;  // 0-based cell on the sheet / picture index

  TextureRef m_sheet;
  std::vector<TextureRef> m_pictures;
  int m_cols = 1, m_fw = 0, m_fh = 0, m_cells = 1;
  std::vector<SequenceDef> m_sequences;
  size_t m_seq = 0;
  int m_frame = 1;
  bool m_playing = false;
  int64_t m_lastMs = -1;
  double m_accumMs = 0;
  int m_loopsDone = 0;
};

}  // namespace eng
