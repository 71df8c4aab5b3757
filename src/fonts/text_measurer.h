#pragma once
// Text measurement: the platform's measurement of a run, corrected for East
// Asian faces whose line heights the output documents lay out differently.

#include <atomic>
#include <string>

#include "base/measure_text_proc.h"

namespace rezirezu::fonts {

// What the font engine reports for a run, before any correction.
struct RawTextExtent {
  float width = 0;   // the run's advance, trailing blanks included
  float height = 0;  // the face's line spacing
};

// The font engine behind MeasureText; tests hand in a fake one. Must be safe
// to call from several threads at once.
class RawTextMeasurer {
 public:
  virtual ~RawTextMeasurer() = default;
  // Both results in the unit of `size`; zero when the family is not installed.
  virtual RawTextExtent Measure(const std::u16string& text, const std::u16string& family,
                                float size, bool bold, bool italic) = 0;
};

// One measurer with its PowerPoint line-height switch. The conversion engine
// owns one and switches it on for a PowerPoint job; measurements made through
// any other measurer (the interface, the table-detection worker) never see
// the switch.
class CTextMeasurer {
 public:
  explicit CTextMeasurer(RawTextMeasurer& raw);  // borrowed; must outlive this

  // Sets both outputs and returns true. A width or height that comes out 0
  // or less becomes the size, so an empty text or a family that is not
  // installed measures as wide and as high as the size.
  bool MeasureText(const std::u16string& text, const std::u16string& face, float size, bool bold,
                   bool italic, float* width, float* height) const;

  // Slides lay every line out at 1.2 times its size.
  void SetPptxLineHeightFlag(bool on) { pptxLineHeight_.store(on); }
  bool PptxLineHeightFlag() const { return pptxLineHeight_.load(); }

  // A callback that measures through this measurer, which must outlive it.
  nsPDFData::MeasureTextProc AsProc() const;

 private:
  RawTextMeasurer& raw_;
  std::atomic<bool> pptxLineHeight_{false};
};

// The machine's font engine (FreeType and fontconfig), shared by the process.
RawTextMeasurer& SystemRawTextMeasurer();

// Measures with the machine's fonts and no PowerPoint switch: the measuring
// callback of the interface, the table-detection worker and the update
// dialogs.
bool MeasureText(const std::u16string& text, const std::u16string& face, float size, bool bold,
                 bool italic, float* width, float* height);

// The line height LibreOffice gives a run in a face whose lines the output
// documents set at a multiple of the size (the East Asian faces corrected
// above): LibreOffice takes it from the machine's face or its stand-in
// instead, which may be taller. 0 for every other face, whose line height
// the measurement already gives as LibreOffice sets it.
float StandInLineHeight(const std::u16string& face, float size, bool bold, bool italic);

}  // namespace rezirezu::fonts
