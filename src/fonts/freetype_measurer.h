#pragma once
// Measures text with the machine's fonts: fontconfig finds the face file,
// FreeType reads its advances and line spacing.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "fonts/text_measurer.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace rezirezu::fonts {

// How far the ink of a run of text reaches above the baseline (top) and
// below it (bottom, negative), in ems.
struct TextInkBox {
  float top = 0, bottom = 0;
};

// A face inside a font file (a collection holds several).
struct FaceFile {
  std::string path;
  int index = 0;
};

// The file measuring opens for a family and style: the family's own face
// closest to the style when fontconfig has the family, else its stand-in's
// (font_stand_ins.h); none when neither is installed.
std::optional<FaceFile> FindFaceFile(const std::u16string& family, bool bold, bool italic);

class FreeTypeTextMeasurer final : public RawTextMeasurer {
 public:
  FreeTypeTextMeasurer();
  ~FreeTypeTextMeasurer() override;
  FreeTypeTextMeasurer(const FreeTypeTextMeasurer&) = delete;
  FreeTypeTextMeasurer& operator=(const FreeTypeTextMeasurer&) = delete;

  // Width: the sum of the unhinted design advances scaled to the size, with
  // no kerning, trailing blanks included and the notdef advance for a
  // character the face lacks (no fallback to another font). Height: the
  // face's line spacing scaled to the size. A family that neither fontconfig
  // nor its stand-in (font_stand_ins.h) provides measures 0.
  RawTextExtent Measure(const std::u16string& text, const std::u16string& family, float size,
                        bool bold, bool italic) override;

  // How far the text's glyph outlines reach above and below the baseline.
  // False when the family is not there or none of the text's glyphs has
  // ink (blanks only).
  bool InkBox(const std::u16string& text, const std::u16string& family, bool bold, bool italic,
              TextInkBox* box);

  // Measures the family and style in `file`, which FindFaceFile gave in an
  // earlier run (kept in the font set-up cache), without asking fontconfig,
  // whose set-up is most of a small document's font work. False, with
  // nothing remembered, when the file does not open as a face.
  bool UseFaceFile(const std::u16string& family, bool bold, bool italic, const FaceFile& file);

 private:
  using MatchKey = std::tuple<std::u16string, bool, bool>;

  // The face for a family and style, or null when the family is not there.
  FT_FaceRec_* FindFace(const std::u16string& family, bool bold, bool italic);
  FT_FaceRec_* OpenFace(const std::string& path, int index);

  // The library, set up by the first measuring (under mutex_): making a
  // measurer costs nothing at start-up. Null when FreeType failed.
  FT_LibraryRec_* Library();

  // FreeType objects may not be used from two threads at once; measuring
  // runs on the interface thread and the workers, so one lock guards the
  // library and both caches.
  std::mutex mutex_;
  FT_LibraryRec_* library_ = nullptr;
  bool library_tried_ = false;
  std::map<MatchKey, FT_FaceRec_*> faceByRequest_;  // null: not installed
  std::map<std::pair<std::string, int>, FT_FaceRec_*> faceByFile_;  // owned
  // Each open face's line spacing in font units, read from its tables once.
  std::map<const FT_FaceRec_*, long> lineSpacingByFace_;
};

// The machine's FreeType measurer, shared by the process (the one behind
// SystemRawTextMeasurer).
FreeTypeTextMeasurer& SystemFreeTypeMeasurer();

}  // namespace rezirezu::fonts
