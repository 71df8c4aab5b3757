// The capture draw device on small hand-made pages, replayed from our own
// display list as page processing does: what it records, what it reports
// about clipped glyphs, and what it paints.
#include "pdf/draw_capture_device.h"
#include "pdf/draw_capture_page.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/capture_state.h"
#include "model/marked_area.h"
#include "model/text_page.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/display_list_recorder.h"
#include "pdf/display_list_replay.h"

using namespace rezirezu::pdf;

namespace rezirezu::pdf {
namespace {

using test::LoadedPdf;
using test::PdfBuilder;
using test::PdfPage;
using test::TempDir;

// Result of one rendering. `ok` stays false when recording or replay fails, and the tests assert
// it before they read the records, the state lists filled through the capture context, or the
// copied pixels.
struct Capture {
  bool ok = false;
  std::vector<CapturedPath> paths;
  std::vector<CapturedImage> images;
  nsPDFData::CaptureState lists;
  // Device pixel size of the pixmap; zero until CopyPixels runs.
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // RGB rows
};

// Reads three bytes at each pixel, so the pixmap needs at least three components. Any further
// component and any row padding are dropped, so two captures compare equal with == only when every
// RGB value matches.
void CopyPixels(fz_context* ctx, fz_pixmap* pix, Capture& out) {
  out.width = fz_pixmap_width(ctx, pix);
  out.height = fz_pixmap_height(ctx, pix);
  const int n = fz_pixmap_components(ctx, pix);
  const unsigned char* samples = fz_pixmap_samples(ctx, pix);
  // The stride can exceed width times components, so rows are found through it rather than assumed
  // packed.
  const ptrdiff_t stride = fz_pixmap_stride(ctx, pix);
  // Exactly the final size: width × height × 3 bytes.
  out.pixels.reserve(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const unsigned char* p = samples + y * stride + x * n;
      out.pixels.insert(out.pixels.end(), p, p + 3);
    }
  }
}

// Each helper saves the builder to a new file in the temporary directory and loads it back. `ids_`
// is shared by every recording and capture context in one test, so ids keep counting up across
// runs.
class DrawCaptureTest : public testing::Test {
 protected:
  // Records page 1 of `b` into our display list and replays it into a draw
  // capture device at `dpi`.
  Capture Run(PdfBuilder& b, DrawMode mode = DrawMode::kCapture, float dpi = kCaptureDpi) {
    // The pre-incremented counter gives every saved page its own name, so several Run and
    // StockRender calls in one test never overwrite each other's file.
    const auto file = dir_ / ("page" + std::to_string(++files_) + ".pdf");
    b.Save(file);
    LoadedPdf pdf(file);
    fz_context* ctx = pdf.ctx();
    Capture out;
    DisplayList list(ctx);
    // On a failed recording no pixmap or device is made, and `out` comes back with `ok` false.
    if (!RecordPage(ctx, pdf.Page(0), list, ids_)) return out;
    // Painted areas and clipped glyphs land in `out.lists`; paths and images stay with the device
    // until taken.
    CaptureContext context(out.lists, ids_);

    fz_pixmap* pix = nullptr;
    fz_device* dev = nullptr;
    // fz_var keeps `pix` and `dev` valid in fz_catch after MuPDF's setjmp-based throw, so the
    // drops below see what was really allocated.
    fz_var(pix);
    fz_var(dev);
    fz_try(ctx) {
      fz_matrix ctm;
      // Besides the pixmap sized from the page bounds at `dpi`, this fills `ctm` with the
      // page-to-pixel transform that the replay must use.
      pix = NewCapturePixmap(ctx, fz_bound_page(ctx, pdf.Page(0)), dpi, &ctm);
      dev = NewDrawCaptureDevice(ctx, pix, context, mode, dpi);
      ReplayDisplayList(ctx, list, dev, ctm, fz_pixmap_bbox(ctx, pix), context);
      // The device is closed before anything is read from it or from the pixmap.
      fz_close_device(ctx, dev);
      out.ok = true;
    }
    // On an error the failure is reported and `ok` stays false; `dev` and `pix`, whether made or
    // still null, are dropped below in either case.
    fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
    // Records are taken while the device still exists; whatever is not taken is freed with it (see
    // RecordsNobodyTookAreFreedWithTheDevice).
    if (out.ok) {
      out.paths = TakeCapturedPaths(dev);
      out.images = TakeCapturedImages(dev);
      CopyPixels(ctx, pix, out);
    }
    fz_drop_device(ctx, dev);
    fz_drop_pixmap(ctx, pix);
    // Only capture mode is cross-checked: every capture Run also demands that a recording-only
    // device gives the same records and a paint-only device the same pixels. Render mode records
    // nothing, so it has nothing to compare.
    if (out.ok && mode == DrawMode::kCapture) {
      ExpectSameRecordsWithoutPainting(ctx, list, fz_bound_page(ctx, pdf.Page(0)), dpi, out);
      ExpectSamePaintingWithoutRecords(ctx, list, fz_bound_page(ctx, pdf.Page(0)), dpi, out);
    }
    return out;
  }

  // Pictures are cut from a capture rendering that records nothing: its
  // pixels must be those of the capture that records.
  void ExpectSamePaintingWithoutRecords(fz_context* ctx, const DisplayList& list, fz_rect bounds,
                                        float dpi, const Capture& recorded) {
    // A fresh state, so anything the paint device records shows up as non-empty lists in the last
    // check.
    nsPDFData::CaptureState lists;
    CaptureContext context(lists, ids_);
    Capture painted;
    fz_pixmap* pix = nullptr;
    fz_device* dev = nullptr;
    fz_var(pix);
    fz_var(dev);
    fz_try(ctx) {
      fz_matrix ctm;
      pix = NewCapturePixmap(ctx, bounds, dpi, &ctm);
      dev = NewCapturePaintDevice(ctx, pix, context, dpi);
      ReplayDisplayList(ctx, list, dev, ctm, fz_pixmap_bbox(ctx, pix), context);
      fz_close_device(ctx, dev);
      CopyPixels(ctx, pix, painted);
      painted.ok = true;
    }
    // Unlike Run, nothing is read from the device after the try, so it is dropped in fz_always.
    fz_always(ctx) {
      fz_drop_device(ctx, dev);
      fz_drop_pixmap(ctx, pix);
    }
    fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
    // A failed replay also fails this check, since `painted.ok` stays false.
    EXPECT_TRUE(painted.ok && painted.pixels == recorded.pixels);
    // The paint device must leave both state lists empty.
    EXPECT_TRUE(lists.painted_areas.empty() && lists.clipped_glyphs.empty());
  }

  // Page processing captures without painting: the records must be those
  // of the capture that paints.
  void ExpectSameRecordsWithoutPainting(fz_context* ctx, const DisplayList& list, fz_rect bounds,
                                        float dpi, const Capture& painted) {
    nsPDFData::CaptureState lists;
    CaptureContext context(lists, ids_);
    fz_device* dev = nullptr;
    bool ok = false;
    fz_var(dev);
    fz_var(ok);
    fz_try(ctx) {
      fz_matrix ctm;
      // No pixels are drawn here, so only the device box and transform are computed, with no
      // pixmap.
      const fz_irect box = CaptureDeviceBox(bounds, dpi, &ctm);
      dev = NewRecordingCaptureDevice(ctx, box, context, dpi);
      ReplayDisplayList(ctx, list, dev, ctm, box, context);
      fz_close_device(ctx, dev);
      ok = true;
    }
    fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
    // Records are compared only after a successful replay; the device is dropped either way.
    if (ok) {
      EXPECT_TRUE(TakeCapturedPaths(dev) == painted.paths);
      EXPECT_TRUE(TakeCapturedImages(dev) == painted.images);
      EXPECT_TRUE(lists.painted_areas == painted.lists.painted_areas);
      EXPECT_TRUE(lists.clipped_glyphs == painted.lists.clipped_glyphs);
    }
    fz_drop_device(ctx, dev);
  }

  // MuPDF's own rendering of page 1 of `b`, for comparison.
  Capture StockRender(PdfBuilder& b, float dpi = kCaptureDpi) {
    const auto file = dir_ / ("stock" + std::to_string(++files_) + ".pdf");
    b.Save(file);
    LoadedPdf pdf(file);
    fz_context* ctx = pdf.ctx();
    Capture out;
    fz_pixmap* pix = nullptr;
    fz_device* dev = nullptr;
    fz_var(pix);
    fz_var(dev);
    fz_try(ctx) {
      fz_matrix ctm;
      pix = NewCapturePixmap(ctx, fz_bound_page(ctx, pdf.Page(0)), dpi, &ctm);
      // The identity device transform leaves the page-to-pixel mapping to the `ctm` passed to
      // fz_run_page.
      dev = fz_new_draw_device(ctx, fz_identity, pix);
      fz_run_page(ctx, pdf.Page(0), dev, ctm, nullptr);
      fz_close_device(ctx, dev);
      out.ok = true;
    }
    fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
    if (out.ok) CopyPixels(ctx, pix, out);
    fz_drop_device(ctx, dev);
    fz_drop_pixmap(ctx, pix);
    return out;
  }

  // Holds every page file saved by the helpers and tests.
  TempDir dir_;
  PathIdCounter ids_;
  int files_ = 0;
};

// A Type 3 font whose one glyph ("A") is a filled square filling its em box,
// so a glyph's bounds are known exactly.
// With `ligature`, the glyph stands for the two characters "fi".
std::string AddSquareFont(PdfBuilder& b, PdfPage& p, bool ligature = false) {
  // d1 sets width 1000 and bounds 0 0 1000 1000 before filling the square. With the 0.001 font
  // matrix and a 100-point size, each glyph is 100 × 100 points and advances 100, which the
  // clipped-glyph tests rely on.
  const std::string square = b.AddStream("<< >>", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f");
  std::string to_unicode;
  if (ligature) {
    // This CMap maps code <41> to the two UTF-16 units 0066 0069, so one drawn glyph yields two
    // text items.
    to_unicode = " /ToUnicode " + b.AddStream("<< >>",
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def"
        " /CMapName /Adobe-Identity-UCS def /CMapType 2 def"
        " 1 begincodespacerange <00> <FF> endcodespacerange"
        " 1 beginbfchar <41> <00660069> endbfchar"
        " endcmap CMapName currentdict /CMap defineresource pop end end");
  }
  // Differences gives code 65 ('A') the glyph /sq; it is the only code defined, so shown strings
  // use only 'A'.
  p.Resource("Font", "Sq",
             "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000]"
             " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /sq " + square + " >>"
             " /Encoding << /Type /Encoding /Differences [65 /sq] >>"
             " /FirstChar 65 /LastChar 65 /Widths [1000] /Resources << >>" + to_unicode + " >>");
  return "Sq";
}

// The B operator fills and strokes one rectangle; the capture must keep it as a single record that
// is filled and has four stroked segments.
TEST_F(DrawCaptureTest, FilledAndStrokedRectangleIsOneStrokedRecord) {
  PdfBuilder b;
  b.AddPage(612, 792).Raw("0 0 0 rg 1 0 0 RG 4 w 100 592 200 100 re B");
  Capture c = Run(b);
  ASSERT_TRUE(c.ok);
  ASSERT_EQ(c.paths.size(), 1u);
  const CapturedPath& r = c.paths[0];
  EXPECT_EQ(r.filled, 1);
  EXPECT_EQ(r.visible, 1);
  EXPECT_FLOAT_EQ(r.red, 0);
  ASSERT_EQ(r.segments.size(), 4u);
  for (const CapturedSegment& s : r.segments) {
    EXPECT_EQ(s.stroked, 1);
    EXPECT_FLOAT_EQ(s.red, 254);  // full red composited as the pixmap gets it
    EXPECT_FLOAT_EQ(s.green, 0);
    EXPECT_NEAR(s.width, 4, 0.01);
  }
  // The rectangle (100, 100)-(300, 200) in top-down points, grown by half
  // the line width on every side.
  EXPECT_EQ(r.box.x0, 98);
  EXPECT_EQ(r.box.y0, 98);
  EXPECT_EQ(r.box.x1, 302);
  EXPECT_EQ(r.box.y1, 202);
  // Fills carry a positive node index.
  EXPECT_GT(r.node_index, 0);
}

// Without colour profiles the library turns device CMYK browns red; the
// capture converts them as the CMYK cube maps to the RGB cube.
TEST_F(DrawCaptureTest, DeviceCmykColoursKeepTheirHue) {
  // Expected values follow R = 255(1−C)(1−K) and likewise for G and B.
  struct Case {
    const char* cmyk;
    float red, green, blue;
  };
  // The brown 0 0.6 1 0.4 gives R = 255·1·0.6 = 153, G = 255·0.4·0.6 ≈ 61 and B = 0; the grey
  // gives 255·0.8·0.5 = 102 on every channel.
  const Case cases[] = {
      {"0 0.6 1 0.4", 153, 61, 0},   // a brown
      {"1 0 0 0", 0, 255, 255},      // cyan
      {"0 0 0 1", 0, 0, 0},          // black
      {"0.2 0.2 0.2 0.5", 102, 102, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmyk);
    PdfBuilder b;
    // Fill (k) and stroke (K) get the same colour, so both the path colour and the segment colour
    // are checked.
    b.AddPage(612, 792).Raw(std::string(c.cmyk) + " k " + c.cmyk + " K 4 w 100 592 200 100 re B");
    Capture capture = Run(b);
    ASSERT_TRUE(capture.ok);
    ASSERT_EQ(capture.paths.size(), 1u);
    const CapturedPath& r = capture.paths[0];
    // The capture keeps the rasteriser's whole steps: within 2 levels.
    EXPECT_NEAR(r.red, c.red, 2);
    EXPECT_NEAR(r.green, c.green, 2);
    EXPECT_NEAR(r.blue, c.blue, 2);
    ASSERT_FALSE(r.segments.empty());
    EXPECT_NEAR(r.segments[0].red, c.red, 2);
    EXPECT_NEAR(r.segments[0].green, c.green, 2);
    EXPECT_NEAR(r.segments[0].blue, c.blue, 2);
  }
}

TEST_F(DrawCaptureTest, PathIdsAndNodeIndicesComeFromTheReplay) {
  PdfBuilder b;
  b.AddPage(612, 792).Raw(
      "0 0 1 rg 100 592 50 50 re f "  // fill: id n, node k
      "1 w 100 400 m 300 400 l S "    // stroke: id n+1, node k+1
      "0 1 0 rg 400 592 50 50 re f");  // fill: id n+2, node k+2
  // Peek reads the next id without taking it; the three paths must take that id and the two after
  // it, in drawing order.
  const int32_t first = ids_.Peek();
  Capture c = Run(b);
  ASSERT_EQ(c.paths.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.paths[i].path_id, first + i);
  EXPECT_GT(c.paths[0].node_index, 0);
  EXPECT_EQ(c.paths[1].node_index, 0);  // strokes carry no node index
  EXPECT_EQ(c.paths[2].node_index, c.paths[0].node_index + 2);
  // The stroke was not mistaken for the stroke of an earlier fill.
  EXPECT_EQ(c.paths[0].segments[0].stroked, 0);
  EXPECT_EQ(c.paths[1].segments[0].stroked, 1);
}

// A 2-point-high filled bar becomes one stroked segment of width 2 along its centre line. That
// line is PDF y = 601, which is 792 − 601 = 191 top-down, and it runs 200 points wide.
TEST_F(DrawCaptureTest, ThinFilledBarIsCapturedAsALine) {
  PdfBuilder b;
  b.AddPage(612, 792).Raw("0 0 0 rg 100 600 200 2 re f");
  Capture c = Run(b);
  ASSERT_EQ(c.paths.size(), 1u);
  ASSERT_EQ(c.paths[0].segments.size(), 1u);
  const CapturedSegment& s = c.paths[0].segments[0];
  EXPECT_EQ(c.paths[0].filled, 0);
  EXPECT_EQ(s.stroked, 1);
  EXPECT_NEAR(s.width, 2, 0.01);
  EXPECT_NEAR(s.start_y, 191, 0.01);
  EXPECT_NEAR(s.end_x - s.start_x, 200, 0.01);
}

TEST_F(DrawCaptureTest, WhiteFillsAndFramesAsTheWalksDecide) {
  PdfBuilder b;
  b.AddPage(612, 792).Raw(
      "1 g 100 642 50 50 re f "                       // white over nothing: invisible
      "0 g 300 392 100 100 re f 1 g 320 412 20 20 re f "  // white over black: visible
      "0 g 100 100 200 100 re 104 104 192 92 re f*");  // a frame: one picture
  Capture c = Run(b);
  // In order: the white square over nothing, the black square, the white square over black (colour
  // 254, as composited), and the even-odd frame, which becomes one picture of four segments.
  ASSERT_EQ(c.paths.size(), 4u);
  EXPECT_EQ(c.paths[0].visible, 0);
  EXPECT_EQ(c.paths[1].visible, 1);
  EXPECT_EQ(c.paths[2].visible, 1);
  EXPECT_FLOAT_EQ(c.paths[2].red, 254);
  EXPECT_EQ(c.paths[3].picture, 1);
  EXPECT_EQ(c.paths[3].segments.size(), 4u);
}

TEST_F(DrawCaptureTest, DashArraysReachTheSegments) {
  struct Case {
    const char* dash;
    int32_t style;
  } cases[] = {{"[3 3] 0 d", DASH_SHORT}, {"[4 2] 0 d", DASH_LONG},  {"[1] 0 d", DASH_SHORT},
               {"[5] 0 d", DASH_MIXED},   {"[10] 0 d", DASH_SPARSE}, {"[] 0 d", DASH_NONE}};
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  float y = 700;
  // Each line sits in its own q/Q, so one dash array never carries into the next; lines are 20
  // points apart, starting at y = 700.
  for (const Case& c : cases) {
    p.Raw(std::string("q 1 w ") + c.dash + " 100 " + std::to_string(y) + " m 400 " +
          std::to_string(y) + " l S Q");
    y -= 20;
  }
  Capture c = Run(b);
  ASSERT_EQ(c.paths.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].dash);
    EXPECT_EQ(c.paths[i].segments[0].dash_style, cases[i].style);
  }
}

TEST_F(DrawCaptureTest, ImagesShadingsAndTilesArePictureRecords) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  p.Image(100, 592, 100, 50, test::TestImage::Solid(4, 4, {1, 0, 0}));  // 100..200, 150..200
  // Under 1.1 device units both ways (placed on whole device units).
  p.Image(300, 593.5, 0.5, 0.5, test::TestImage::Solid(2, 2, {0, 0, 1}));
  p.Raw("q 300 300 100 100 re W n");
  p.Image(250, 250, 100, 100, test::TestImage::Solid(2, 2, {0, 1, 0}));  // clipped
  p.Raw("Q");
  p.Resource("Shading", "Sh",
             "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]"
             " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  p.Raw("q 50 50 100 100 re W n /Sh sh Q");
  Capture c = Run(b);
  // The half-point image is not among the three records, which are the plain image, the clipped
  // image and the shading.
  ASSERT_EQ(c.images.size(), 3u);
  const CapturedImage& plain = c.images[0];
  EXPECT_NEAR(plain.box.x0, 100, 1);
  EXPECT_NEAR(plain.box.y0, 150, 1);
  EXPECT_NEAR(plain.box.x1, 201, 1);  // one point wider, as the capture rounds out
  EXPECT_NEAR(plain.box.y1, 201, 1);
  // 100 points at kCaptureDpi, with 72 points to the inch.
  EXPECT_NEAR(plain.device_width, 100 * kCaptureDpi / 72, 1.5);
  EXPECT_EQ(plain.clipped, 0);

  const CapturedImage& clipped = c.images[1];
  EXPECT_EQ(clipped.clipped, 1);
  EXPECT_NEAR(clipped.box.x0, 300, 1);  // cut to the clip
  // The clip spans PDF x 300..400 and y 300..400, and the image spans 250..350. Their overlap tops
  // out at PDF y 350, which is 792 − 350 = 442 top-down.
  EXPECT_NEAR(clipped.box.y0, 442, 1);

  const CapturedImage& shade = c.images[2];
  EXPECT_EQ(shade.clipped, 1);
  EXPECT_NEAR(shade.box.x0, 50, 1);
  // The clip 50..150 in PDF y becomes 642..742 top-down; x1 is 151 because the box is rounded out.
  EXPECT_NEAR(shade.box.y0, 642, 1);
  EXPECT_NEAR(shade.box.x1, 151, 1);
  // Every picture is painted area for later white fills.
  EXPECT_EQ(c.lists.painted_areas.size(), 3u);
}

// The outer tile holds its own fill and an inner patterned fill. None of them may be recorded, and
// the later plain fill must be recorded again.
TEST_F(DrawCaptureTest, TileContentIsNotRecordedAndNestedTilesRestoreCapture) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  const std::string inner = b.AddStream(
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4]"
      " /XStep 4 /YStep 4 /Resources << >> >>",
      "1 0 0 rg 0 0 2 2 re f");
  const std::string outer = b.AddStream(
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20]"
      " /XStep 20 /YStep 20 /Resources << /Pattern << /In " + inner + " >> >> >>",
      "0 0 1 rg 0 0 10 10 re f /Pattern cs /In scn 10 10 10 10 re f");
  p.Resource("Pattern", "Out", outer);
  p.Raw("q /Pattern cs /Out scn 100 500 200 100 re f Q");
  p.Raw("0 g 400 100 50 50 re f");
  Capture c = Run(b);
  ASSERT_TRUE(c.ok);
  // One picture for the tiled area; nothing from inside either tile.
  ASSERT_EQ(c.images.size(), 1u);
  EXPECT_EQ(c.images[0].clipped, 1);
  EXPECT_NEAR(c.images[0].box.x0, 100, 1);
  // The patterned rectangle spans PDF y 500..600, which is 192..292 top-down.
  EXPECT_NEAR(c.images[0].box.y0, 192, 1);
  EXPECT_NEAR(c.images[0].box.x1, 301, 1);
  // Capture is back on after the outer tile.
  ASSERT_EQ(c.paths.size(), 1u);
  EXPECT_EQ(c.paths[0].box.x0, 400);
}

TEST_F(DrawCaptureTest, GlyphsLargelyCutByTheClipAreReported) {
  // The square glyph covers (100, 500)-(200, 600) in PDF space.
  struct Case {
    const char* clip;
    bool reported;
  } cases[] = {
      {"170 400 200 300 re", true},   // 70% of the width cut away
      {"150 400 200 300 re", false},  // half the width
      {"50 500 300 50 re", true},     // half the height
      {"50 500 300 70 re", false},    // 30% of the height
      {"0 0 612 792 re", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.clip);
    PdfBuilder b;
    auto& p = b.AddPage(612, 792);
    const std::string font = AddSquareFont(b, p);
    // The text is shown inside q … Q after the clip path W n, so the clip is on when the glyph is
    // drawn.
    p.Raw(std::string("q ") + k.clip + " W n BT /" + font + " 100 Tf 100 500 Td (A) Tj ET Q");
    Capture c = Run(b);
    ASSERT_TRUE(c.ok);
    if (k.reported) {
      ASSERT_EQ(c.lists.clipped_glyphs.size(), 1u);
      EXPECT_GT(c.lists.clipped_glyphs[0].node_index, 1);  // after the clip command
      EXPECT_EQ(c.lists.clipped_glyphs[0].glyph_items, std::vector<uint16_t>{0});
    } else {
      EXPECT_TRUE(c.lists.clipped_glyphs.empty());
    }
  }
}

// Glyphs span x 100..200, 200..300 and 300..400. The clip ending at 250 cuts the second in half,
// which is not reported, and hides the third entirely, which is reported as item 2.
TEST_F(DrawCaptureTest, ClippedGlyphIsReportedByItsItemIndex) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  const std::string font = AddSquareFont(b, p);
  // Three glyphs at x = 100, 200, 300; the clip ends at 250.
  p.Raw("q 0 0 250 792 re W n BT /" + font + " 100 Tf 100 500 Td (AAA) Tj ET Q");
  Capture c = Run(b);
  ASSERT_EQ(c.lists.clipped_glyphs.size(), 1u);
  EXPECT_EQ(c.lists.clipped_glyphs[0].glyph_items, (std::vector<uint16_t>{2}));
}

// The clip keeps only x 200..220 of the second glyph (80% cut). Since that glyph carries "fi", it
// is reported with both its items, 2 and 3.
TEST_F(DrawCaptureTest, ClippedLigatureReportsEveryCharacterItCarries) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  const std::string font = AddSquareFont(b, p, /*ligature=*/true);
  // Two "fi" glyphs (items 0-1 and 2-3); the clip hides the second.
  p.Raw("q 0 0 220 792 re W n BT /" + font + " 100 Tf 100 500 Td (AA) Tj ET Q");
  Capture c = Run(b);
  ASSERT_EQ(c.lists.clipped_glyphs.size(), 1u);
  EXPECT_EQ(c.lists.clipped_glyphs[0].glyph_items, (std::vector<uint16_t>{2, 3}));
}

// The page's graphics with a clip, a dashed stroke, an image, a shading and
// a pattern: the capture must paint them exactly as MuPDF does.
void AddGraphics(PdfBuilder& b, PdfPage& p) {
  const std::string pattern = b.AddStream(
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10]"
      " /XStep 10 /YStep 10 /Resources << >> >>",
      "0 0.5 0 rg 0 0 5 5 re f");
  p.Resource("Pattern", "P", pattern);
  p.Resource("Shading", "Sh",
             "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [300 0 500 0]"
             " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0 1] /N 1 >> >>");
  p.Raw("0.2 0.3 0.9 rg 0 0 0 RG 3 w 50 600 200 100 re B");
  p.Raw("q 2 w [6 3] 0 d 1 0 0 RG 50 550 m 550 560 l S Q");
  p.Raw("q 300 400 200 150 re W n /Sh sh Q");
  p.Raw("q /Pattern cs /P scn 50 300 200 150 re f Q");
  p.Raw("1 1 1 rg 60 610 50 50 re f");
  p.Image(320, 80, 120, 90, test::TestImage::Checker(6, 6, {0, 0, 0}, {1, 0.5f, 0}));
}

// The capture of the page with text must match, pixel for pixel, the stock rendering of the same
// graphics without text.
TEST_F(DrawCaptureTest, CapturePixmapIsTheStockRenderingWithoutText) {
  PdfBuilder with_text;
  auto& p = with_text.AddPage(612, 792);
  AddGraphics(with_text, p);
  p.Text(60, 650, "Helvetica", 24, "Text over a shape");
  p.Text(320, 470, "Times-Roman", 30, "and over a shading");

  PdfBuilder without_text;
  AddGraphics(without_text, without_text.AddPage(612, 792));

  Capture captured = Run(with_text);
  Capture stock = StockRender(without_text);
  ASSERT_TRUE(captured.ok && stock.ok);
  ASSERT_EQ(captured.width, stock.width);
  ASSERT_EQ(captured.height, stock.height);
  EXPECT_TRUE(captured.pixels == stock.pixels);
  EXPECT_FALSE(captured.paths.empty());
  EXPECT_FALSE(captured.images.empty());
}

TEST_F(DrawCaptureTest, RenderModePaintsEverythingAndRecordsNothing) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  AddGraphics(b, p);
  p.Text(60, 650, "Helvetica", 24, "Text over a shape");
  // Render mode 7 adds the text to the clip without painting it; the black full-page fill that
  // follows then shows only through the letter shapes.
  p.Raw("q BT 7 Tr /" + p.FontResource("Helvetica") +
        " 60 Tf 60 200 Td (CLIP) Tj ET 0 0 0 rg 0 0 612 792 re f Q");

  // This page is not cross-checked by Run, since the mode is render; the comparison is against the
  // stock rendering of the very same page.
  Capture rendered = Run(b, DrawMode::kRender);
  Capture stock = StockRender(b);
  ASSERT_TRUE(rendered.ok && stock.ok);
  EXPECT_TRUE(rendered.pixels == stock.pixels);
  EXPECT_TRUE(rendered.paths.empty());
  EXPECT_TRUE(rendered.images.empty());
  EXPECT_TRUE(rendered.lists.painted_areas.empty());
}

TEST_F(DrawCaptureTest, NothingShowsThroughATextClipInCapture) {
  PdfBuilder b;
  // At 72 dpi the 200-point page is 200 × 200 pixels.
  auto& p = b.AddPage(200, 200);
  p.Raw("q BT 7 Tr /" + p.FontResource("Helvetica") +
        " 80 Tf 10 50 Td (II) Tj ET 0 0 0 rg 0 0 200 200 re f Q");
  Capture c = Run(b, DrawMode::kCapture, 72);
  ASSERT_TRUE(c.ok);
  // The text is not painted in capture, so the black fill under the text clip must leave every
  // byte white (255).
  for (unsigned char v : c.pixels) ASSERT_EQ(v, 255);
  // The fill under the text clip is still recorded, as a clipped drawing.
  ASSERT_EQ(c.paths.size(), 1u);
}

// Two capture devices render in turn into one pixmap, and neither has its records taken before it
// is dropped.
TEST_F(DrawCaptureTest, RecordsNobodyTookAreFreedWithTheDevice) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  AddGraphics(b, p);
  const std::string file = (dir_ / "untaken.pdf").string();
  b.Save(file);
  LoadedPdf pdf(file);
  fz_context* ctx = pdf.ctx();
  DisplayList list(ctx);
  ASSERT_TRUE(RecordPage(ctx, pdf.Page(0), list, ids_));
  nsPDFData::CaptureState lists;
  CaptureContext context(lists, ids_);
  fz_pixmap* pix = nullptr;
  fz_device* dev = nullptr;
  bool ok = false;
  fz_var(pix);
  fz_var(dev);
  fz_var(ok);
  fz_try(ctx) {
    fz_matrix ctm;
    pix = NewCapturePixmap(ctx, fz_bound_page(ctx, pdf.Page(0)), kCaptureDpi, &ctm);
    // Both passes share the pixmap and the capture context.
    for (int pass = 0; pass < 2; ++pass) {  // a second rendering into a capture device
      dev = NewDrawCaptureDevice(ctx, pix, context, DrawMode::kCapture, kCaptureDpi);
      ReplayDisplayList(ctx, list, dev, ctm, fz_pixmap_bbox(ctx, pix), context);
      fz_close_device(ctx, dev);
      fz_drop_device(ctx, dev);
      // Reset so that fz_always does not drop the same device again.
      dev = nullptr;
    }
    ok = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
  // The leak checker of the sanitizer build fails this test if records leak.
  EXPECT_TRUE(ok);
  // With no device there is nothing to take: the call returns an empty list.
  EXPECT_TRUE(TakeCapturedPaths(nullptr).empty());
}

TEST_F(DrawCaptureTest, PageGraphicsBecomeThePagesPathObjectsAndImages) {
  PdfBuilder b;
  auto& p = b.AddPage(612, 792);
  p.Raw("0 0 1 rg 100 592 100 50 re f 1 w 0 0 0 RG 100 400 m 500 400 l S");
  p.Image(300, 600, 100, 100, test::TestImage::Solid(4, 4, {1, 0, 0}));
  p.Image(50, 50, 100, 100, test::TestImage::Solid(4, 4, {0, 1, 0}));
  const auto file = dir_ / "graphics.pdf";
  b.Save(file);
  LoadedPdf pdf(file);
  fz_context* ctx = pdf.ctx();
  DisplayList list(ctx);
  ASSERT_TRUE(RecordPage(ctx, pdf.Page(0), list, ids_));
  const fz_rect bounds = {0, 0, 612, 792};

  // Read as left, top, width and height in top-down points, the rect 40..160 by 630..750 covers
  // the second image (50..150 by 642..742).
  nsPDFData::CMarkedArea area;  // the user's image area over the second image
  area.kind = nsPDFData::AREA_KIND_IMAGE;
  area.rect = {40, 630, 120, 120};
  nsPDFData::CMarkedArea* areas[] = {&area};

  for (bool keep_images : {true, false}) {
    SCOPED_TRACE(keep_images);
    nsPDFData::CaptureState lists;
    CaptureContext context(lists, ids_);
    nsPDFData::CTextPage page;
    page.SetRect({0, 0, 612, 792});
    GraphicsCaptureOptions options;
    options.image_areas = areas;
    options.keep_images = keep_images;
    std::string error;
    // On failure `error` holds the reason and is streamed into the assertion message.
    ASSERT_TRUE(CapturePageGraphics(ctx, list, bounds, context, page, options, &error)) << error;
    // The page gets the fill and the stroke, in id order, and the fill is marked filled.
    ASSERT_EQ(page.path_objects.size(), 2u);
    EXPECT_EQ(page.path_objects[0]->filled, 1);
    EXPECT_LT(page.path_objects[0]->path_id, page.path_objects[1]->path_id);
    // With `keep_images`, only the image outside the marked area is kept, at x = 300; without it,
    // the page gets no images.
    ASSERT_EQ(page.images.size(), keep_images ? 1u : 0u);
    if (keep_images) {
      EXPECT_NEAR(page.images.front()->rect.x, 300, 1);
    }
  }
}

}  // namespace
}  // namespace rezirezu::pdf
