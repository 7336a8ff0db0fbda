#include "engine/display/sprite.h"

#include "engine/display/image.h"
#include "engine/render/renderer.h"

namespace eng {

static int seqLength(const SequenceDef& s) { return s.frames.empty() ? std::max(1, s.count) : int(s.frames.size()); }

Sprite::Sprite(TextureRef sheet, const SheetDef& def, std::vector<SequenceDef> sequences)
    : m_sheet(std::move(sheet)), m_sequences(std::move(sequences)) {
  m_fw = def.frameWidth > 0 ? def.frameWidth : (m_sheet ? m_sheet->width() : 0);
  m_fh = def.frameHeight > 0 ? def.frameHeight : (m_sheet ? m_sheet->height() : 0);
  if (m_sheet && m_fw > 0 && m_fh > 0) {
    m_cols = std::max(1, m_sheet->width() / m_fw);
    m_cells = m_cols * std::max(1, m_sheet->height() / m_fh);
  }
  if (def.frameCount > 0) m_cells = def.frameCount;
  if (m_sequences.empty()) m_sequences.push_back({.name = "default", .start = 1, .count = m_cells});
}

Sprite::Sprite(std::vector<TextureRef> pictures, double fps) : m_pictures(std::move(pictures)) {
  if (!m_pictures.empty()) {
    m_fw = m_pictures[0]->width();
    m_fh = m_pictures[0]->height();
  }
  m_cells = int(m_pictures.size());
  const int n = std::max(1, m_cells);
  m_sequences.push_back({.name = "default", .start = 1, .count = n, .timeMs = int(n * 1000 / std::max(0.001, fps))});
  m_playing = true;
}

void Sprite::play() {
  m_playing = true;
  m_lastMs = -1;
}
void Sprite::pause() { m_playing = false; }

void Sprite::setSequence(const std::string& name) {
  for (size_t i = 0; i < m_sequences.size(); ++i)
    if (m_sequences[i].name == name) m_seq = i;
  m_frame = 1;
  m_accumMs = 0;
  m_loopsDone = 0;
  m_playing = false;
}

const std::string& Sprite::sequence() const { return m_sequences[m_seq].name; }

void Sprite::setFrame(int f) {
  m_frame = std::clamp(f, 1, seqLength(m_sequences[m_seq]));
  m_accumMs = 0;
}

int Sprite::sheetFrame() const {
  const SequenceDef& s = m_sequences[m_seq];
  const int f = s.frames.empty() ? s.start + m_frame - 1 : s.frames[m_frame - 1];
  return std::clamp(f - 1, 0, std::max(0, m_cells - 1));
}

void Sprite::update(int64_t nowMs) {
  if (m_lastMs < 0) m_lastMs = nowMs;
  const int64_t dt = nowMs - m_lastMs;
  m_lastMs = nowMs;
  if (!m_playing) return;
  const SequenceDef& s = m_sequences[m_seq];
  const int len = seqLength(s);
  const double perFrame = std::max(1.0, double(s.timeMs) / len);
  m_accumMs += dt;
  while (m_accumMs >= perFrame && m_playing) {
    m_accumMs -= perFrame;
    if (m_frame < len) {
      ++m_frame;
    } else if (s.loopCount == 0 || ++m_loopsDone < s.loopCount) {
      m_frame = 1;
    } else {
      m_playing = false;
      if (onEnded) onEnded();
    }
  }
}

void Sprite::describe(nlohmann::json& out) const {
  if (m_sheet) out["asset"] = m_sheet->path();
  else if (!m_pictures.empty()) out["asset"] = m_pictures[size_t(sheetFrame())]->path();
  out["frame"] = m_frame;
  out["sequence"] = m_sequences[m_seq].name;
}

void Sprite::drawSelf(Renderer& r, const Affine& world, float alpha) const {
  if (ambientFrames) r.ambientFrames(true);
  drawFrame(r, world, alpha);
  if (ambientFrames) r.ambientFrames(false);
}

void Sprite::drawFrame(Renderer& r, const Affine& world, float alpha) const {
  const Color c{tint.r, tint.g, tint.b, tint.a * alpha};
  if (!m_pictures.empty()) {
    drawQuad(r, m_pictures[size_t(sheetFrame())].get(), world, localBounds(), c);
    return;
  }
  if (!m_sheet || m_sheet->width() == 0) return;
  const int cell = sheetFrame();
  const int cx = cell % m_cols, cy = cell / m_cols;
  const float W = float(m_sheet->width()), H = float(m_sheet->height());
  drawQuad(r, m_sheet.get(), world, localBounds(), c, cx * m_fw / W, cy * m_fh / H, (cx + 1) * m_fw / W,
           (cy + 1) * m_fh / H);
}

}  // namespace eng
