#pragma once

#include "Canvas.h"
#include "FontFace.h"

namespace morvane::art {

// Draws the background: the graphite faceplate with its screws and groove,
// the printed labels, scales and step captions around every knob, the seat
// of the engage switch, the meter's bezel, dial, scale and hood, and the
// product's name and maker.
class FaceplatePainter final {
public:
  struct Fonts {
    const FontFace& regular;
    const FontFace& medium;
    const FontFace& light;
  };

  explicit FaceplatePainter(Fonts fonts) : mFonts(fonts) {}
  FaceplatePainter(const FaceplatePainter&) = delete;
  FaceplatePainter& operator=(const FaceplatePainter&) = delete;
  FaceplatePainter(FaceplatePainter&&) = delete;
  FaceplatePainter& operator=(FaceplatePainter&&) = delete;

  // panel: a canvas of 735 x 313 units at 2 pixels per unit.
  void Paint(Canvas& panel) const;

private:
  void PaintPlate(Canvas& panel) const;
  void PaintScrew(Canvas& panel, float xUnits, float yUnits, float slotDegrees) const;
  void PaintKnobSeat(Canvas& panel, float cxUnits, float cyUnits) const;
  void PaintLabel(Canvas& panel, const char* text, float cxUnits, float cyUnits) const;
  void PaintContinuousScale(Canvas& panel, float cxUnits, float cyUnits, const char* low,
                            const char* high, const char* unit) const;
  void PaintStepScale(Canvas& panel, float cxUnits, float cyUnits, const char* const* texts,
                      int steps) const;
  void PaintSwitchSeat(Canvas& panel) const;
  void PaintMeter(Canvas& panel) const;
  void PaintNameplate(Canvas& panel) const;

  Fonts mFonts;
};

} // namespace morvane::art
