// The recorded display list: drawing-order ids (shared by the fill and
// stroke of one path), node indices that every replay publishes alike,
// excluded paths, culling, tiles, bold and invisible text marks, and
// renderings identical to MuPDF's own.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "pdf/display_list.h"
#include "pdf/display_list_recorder.h"
#include "pdf/display_list_replay.h"

using namespace rezirezu::pdf;

namespace rezirezu::pdf {
namespace {

using test::LoadedPdf;
using test::PdfBuilder;
using test::PdfPage;
using test::TempDir;

// One of each: a filled and stroked path, a fill, a stroke, a pattern fill
// with a stroke, hidden optional content, a clipped shading and an image.
void AddDrawingPage(PdfBuilder& b) {
  // A 400-point square page holding each kind of drawing that the display list tests count.
  auto& p = b.AddPage(400, 400);
  // The pattern cell is 10 x 10 with a red 5 x 5 square inside it. That inner fill is recorded
  // between the tile's begin and end.
  const std::string pattern = b.AddStream(
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10]"
      " /XStep 10 /YStep 10 /Resources << >> >>",
      "1 0 0 rg 0 0 5 5 re f");
  p.Resource("Pattern", "P1", pattern);
  p.Resource("Shading", "Sh1",
             "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [200 0 300 0]"
             " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  // The optional content group is listed in the default configuration's OFF array, so content
  // marked with it is hidden.
  const std::string oc = b.AddObject("<< /Type /OCG /Name (Hidden) >>");
  p.Resource("Properties", "oc1", oc);
  b.CatalogEntry("OCProperties", "<< /OCGs [" + oc + "] /D << /OFF [" + oc + "] >> >>");
  // B fills and strokes one path, so the list gets a fill and a stroke that share one id.
  p.Raw("1 0 0 rg 0 0 1 RG 4 w 10 10 50 50 re B");
  p.Raw("100 100 20 20 re f");
  p.Raw("10 200 m 100 200 l S");
  p.Raw("/Pattern cs /P1 scn 50 300 60 60 re B");
  // Marked with the hidden group, so it is recorded as a layer begin and end with no fill between
  // them.
  p.Raw("/OC /oc1 BDC 0 0 10 10 re f EMC");
  // Recorded as a clip, the shading, then the pop that ends the clip.
  p.Raw("q 200 200 100 100 re W n /Sh1 sh Q");
  p.Image(300, 20, 40, 40, test::TestImage::Checker(4, 4, {0, 0, 0}, {1, 1, 0}));
}

// Short names for command kinds. Describe and Ops use them, and the spy logs the same words, so a
// logged op can be compared with the recorded command's kind.
const char* Name(CommandKind kind) {
  switch (kind) {
    case CommandKind::kFillPath: return "fill";
    case CommandKind::kStrokePath: return "stroke";
    case CommandKind::kClipPath: return "clip";
    case CommandKind::kClipStrokePath: return "clipstroke";
    case CommandKind::kFillText: return "filltext";
    case CommandKind::kStrokeText: return "stroketext";
    case CommandKind::kClipText: return "cliptext";
    case CommandKind::kClipStrokeText: return "clipstroketext";
    case CommandKind::kIgnoreText: return "ignoretext";
    case CommandKind::kFillShade: return "shade";
    case CommandKind::kFillImage: return "image";
    case CommandKind::kFillImageMask: return "imagemask";
    case CommandKind::kClipImageMask: return "clipimagemask";
    case CommandKind::kPopClip: return "pop";
    case CommandKind::kBeginMask: return "mask";
    case CommandKind::kEndMask: return "endmask";
    case CommandKind::kBeginGroup: return "group";
    case CommandKind::kEndGroup: return "endgroup";
    case CommandKind::kBeginTile: return "tile";
    case CommandKind::kEndTile: return "endtile";
    case CommandKind::kRenderFlags: return "flags";
    case CommandKind::kSetDefaultColorspaces: return "defaultcs";
    case CommandKind::kBeginLayer: return "layer";
    case CommandKind::kEndLayer: return "endlayer";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// The kinds whose path_id is printed and compared. The ids of other kinds are not checked.
bool TakesId(CommandKind kind) {
  return kind == CommandKind::kFillPath || kind == CommandKind::kStrokePath ||
         kind == CommandKind::kFillShade || kind == CommandKind::kFillImage ||
         kind == CommandKind::kEndTile;
}

// "fill#0 stroke#0 pop ..." with ids relative to `first_id`; state changes
// (default colour spaces, render flags) left out.
std::string Describe(const DisplayList& list, int32_t first_id) {
  std::string out;
  for (const DisplayCommand& c : list.commands()) {
    // State commands are left out, but they still use node indices, so node numbers count them.
    if (c.kind == CommandKind::kSetDefaultColorspaces || c.kind == CommandKind::kRenderFlags) {
      continue;
    }
    if (!out.empty()) out += ' ';
    out += Name(c.kind);
    // Ids are shown relative to first_id. For example, a path_id of 12 with first_id 12 prints as
    // #0.
    if (TakesId(c.kind)) out += "#" + std::to_string(c.path_id - first_id);
  }
  return out;
}

TEST(DisplayList, RecordsDrawingOrderIdsWithFillAndStrokeSharingOne) {
  TempDir dir;
  PdfBuilder b;
  AddDrawingPage(b);
  b.Save(dir / "draw.pdf");
  LoadedPdf pdf(dir / "draw.pdf");
  PathIdCounter ids;
  DisplayList list(pdf.ctx());
  ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(0), list, ids));

  // The pattern's own fill and the tile end take ids, so the stroke of the
  // pattern-filled path gets one of its own; the hidden path takes none.
  EXPECT_EQ(Describe(list, 0),
            "fill#0 stroke#0 fill#1 stroke#2 clip tile fill#3 endtile#4 pop stroke#5 "
            "layer endlayer clip shade#6 pop image#7");
  // Peek gives the next unissued id: the page used ids 0 through 7.
  EXPECT_EQ(ids.Peek(), 8);
  // Node indices start at 1 and run through every command, state commands included, so command i
  // has node i + 1.
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list.commands()[i].node_index, static_cast<int32_t>(i + 1));
  }
}

// A cleared list keeps its room for the next page of the document, but not
// the room of a page far larger than pages commonly are.
TEST(DisplayList, ClearingKeepsTheRoomUpToItsBound) {
  TempDir dir;
  PdfBuilder b;
  AddDrawingPage(b);
  b.Save(dir / "draw.pdf");
  LoadedPdf pdf(dir / "draw.pdf");
  PathIdCounter ids;
  // The most commands whose room still fits within the byte bound.
  const size_t largest_kept = DisplayList::kMaxKeptRoomBytes / sizeof(DisplayCommand);
  for (const size_t room : {size_t{64}, largest_kept, largest_kept + 1}) {
    SCOPED_TRACE(room);
    DisplayList list(pdf.ctx());
    ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(0), list, ids));
    ASSERT_FALSE(list.empty());
    // Capacity is read after Reserve, since the list may give more room than asked. Whether room
    // is kept is judged by what it really has.
    list.Reserve(room);
    const size_t had = list.Capacity();
    list.Clear();
    EXPECT_TRUE(list.empty());
    // Room within the bound survives Clear unchanged. Room over the bound is released, leaving
    // capacity 0.
    const bool kept = had * sizeof(DisplayCommand) <= DisplayList::kMaxKeptRoomBytes;
    EXPECT_EQ(list.Capacity(), kept ? had : 0u);
  }
}

// The list keeps its own packed copies of the paths: small ones in its
// blocks, one too long to pack flat (over 255 coordinates) with data of its
// own; every copy bounds as the library's path did, also after the list was
// cleared and filled again.
TEST(DisplayList, PackedPathsDrawWhatTheLibrarysPathsDrew) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(400, 400);
  // One move and 300 lines give 602 coordinates, more than the 255 that a flat packing holds.
  std::string polyline = "20 20 m";
  for (int i = 1; i <= 300; ++i) {
    polyline += " " + std::to_string(20 + i) + " " + std::to_string(20 + (i % 7) * 10) + " l";
  }
  p.Raw(polyline + " S");
  // A small filled rectangle and a stroked triangle, which are short paths that pack into the
  // list's blocks.
  p.Raw("1 0 0 rg 5 5 2 2 re f 0 0 1 RG 2 w 30 30 m 60 90 l 90 30 l h S");
  AddDrawingPage(b);
  b.Save(dir / "paths.pdf");
  LoadedPdf pdf(dir / "paths.pdf");
  PathIdCounter ids;
  DisplayList list(pdf.ctx());
  // Page 0 is recorded again after page 1 into the same list, so the paths are checked after the
  // list was emptied and refilled.
  for (int page : {0, 1, 0}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(page), list, ids));
    size_t paths = 0;
    for (const DisplayCommand& c : list.commands()) {
      if (c.path == nullptr) continue;
      ++paths;
      // Bounds the packed copy with the command's own stroke state and matrix.
      const fz_rect drawn = fz_bound_path(pdf.ctx(), c.path, c.stroke, c.ctm);
      if (c.kind == CommandKind::kFillPath || c.kind == CommandKind::kStrokePath) {
        // Each rectangle contains the other, so the recorded bounds equal the library's bounds
        // exactly.
        EXPECT_TRUE(fz_contains_rect(c.bounds, drawn) && fz_contains_rect(drawn, c.bounds))
            << Name(c.kind) << " #" << c.node_index;
      }
    }
    EXPECT_GE(paths, page == 0 ? 3u : 6u);
    // All the short paths share one block, and recording again does not add blocks.
    EXPECT_EQ(list.PathBlocks(), 1u);
  }
}

// The process-wide counter is shared by every document and page here, so each later fill gets a
// greater id than all before it.
TEST(DisplayList, IdsKeepGrowingAcrossPagesAndDocuments) {
  TempDir dir;
  PdfBuilder b;
  b.AddPage(100, 100).Raw("0 0 10 10 re f");
  b.AddPage(100, 100).Raw("0 0 10 10 re f");
  b.Save(dir / "two.pdf");
  std::vector<int32_t> seen;
  for (int run = 0; run < 2; ++run) {
    LoadedPdf pdf(dir / "two.pdf");
    for (int page = 0; page < 2; ++page) {
      DisplayList list(pdf.ctx());
      ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(page), list, PathIdCounter::Process()));
      for (const auto& c : list.commands()) {
        if (c.kind == CommandKind::kFillPath) seen.push_back(c.path_id);
      }
    }
  }
  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

// A device that logs what the replay hands it and what it publishes.
struct SpyEntry {
  // A snapshot of what the replay published in the capture context when it called the device.
  std::string op;
  int32_t node = 0;
  int32_t path_id = 0;
  int32_t suppressed = 0;
};

struct Spy {
  // The base device comes first so the allocation from fz_new_derived_device can be cast between
  // fz_device* and Spy*. Log's cast relies on this.
  fz_device super;
  std::vector<SpyEntry>* log;
  CaptureContext* capture;
  // The value begin_tile returns. A nonzero value tells the replay that the tile is already
  // cached.
  int tile_cached;
};

// Reads the capture context at the moment of the call, which is the node, id and suppression the
// replay set for that command.
void Log(fz_device* dev, const char* op) {
  Spy* spy = reinterpret_cast<Spy*>(dev);
  spy->log->push_back({op, spy->capture->current_node_index, spy->capture->current_path_id,
                       spy->capture->current_text_suppressed});
}

// Only the callbacks set here are logged. Any callback left unset does not appear in the log.
fz_device* NewSpy(fz_context* ctx, std::vector<SpyEntry>& log, CaptureContext& capture,
                  int tile_cached = 0) {
  Spy* dev = fz_new_derived_device(ctx, Spy);
  dev->log = &log;
  dev->capture = &capture;
  dev->tile_cached = tile_cached;
  dev->super.fill_path = [](fz_context*, fz_device* d, const fz_path*, int, fz_matrix,
                            fz_colorspace*, const float*, float,
                            fz_color_params) { Log(d, "fill"); };
  dev->super.stroke_path = [](fz_context*, fz_device* d, const fz_path*, const fz_stroke_state*,
                              fz_matrix, fz_colorspace*, const float*, float,
                              fz_color_params) { Log(d, "stroke"); };
  dev->super.clip_path = [](fz_context*, fz_device* d, const fz_path*, int, fz_matrix,
                            fz_rect) { Log(d, "clip"); };
  dev->super.fill_text = [](fz_context*, fz_device* d, const fz_text*, fz_matrix, fz_colorspace*,
                            const float*, float, fz_color_params) { Log(d, "filltext"); };
  dev->super.stroke_text = [](fz_context*, fz_device* d, const fz_text*, const fz_stroke_state*,
                              fz_matrix, fz_colorspace*, const float*, float,
                              fz_color_params) { Log(d, "stroketext"); };
  dev->super.ignore_text = [](fz_context*, fz_device* d, const fz_text*, fz_matrix) {
    Log(d, "ignoretext");
  };
  dev->super.fill_shade = [](fz_context*, fz_device* d, fz_shade*, fz_matrix, float,
                             fz_color_params) { Log(d, "shade"); };
  dev->super.fill_image = [](fz_context*, fz_device* d, fz_image*, fz_matrix, float,
                             fz_color_params) { Log(d, "image"); };
  dev->super.pop_clip = [](fz_context*, fz_device* d) { Log(d, "pop"); };
  dev->super.begin_tile = [](fz_context*, fz_device* d, fz_rect, fz_rect, float, float, fz_matrix,
                             int) {
    Log(d, "tile");
    // Returning nonzero makes the replay skip the tile's content.
    return reinterpret_cast<Spy*>(d)->tile_cached;
  };
  dev->super.end_tile = [](fz_context*, fz_device* d) { Log(d, "endtile"); };
  return &dev->super;
}

// Replays the list onto a spy with the identity matrix and the given scissor. A thrown error fails
// the test, but the log so far is still returned.
std::vector<SpyEntry> Replay(fz_context* ctx, const DisplayList& list, CaptureContext& capture,
                             fz_irect scissor = fz_infinite_irect, int tile_cached = 0) {
  std::vector<SpyEntry> log;
  fz_device* dev = nullptr;
  // Keeps dev's value reliable after a throw jumps back out of the try block.
  fz_var(dev);
  bool failed = false;
  fz_try(ctx) {
    dev = NewSpy(ctx, log, capture, tile_cached);
    ReplayDisplayList(ctx, list, dev, fz_identity, scissor, capture);
    fz_close_device(ctx, dev);
  }
  // Drops the device whether or not the replay threw. dev is still null if creating it failed.
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { failed = true; }
  EXPECT_FALSE(failed) << fz_caught_message(ctx);
  return log;
}

std::string Names(const std::vector<SpyEntry>& log) {
  std::string out;
  for (const auto& e : log) out += (out.empty() ? "" : " ") + e.op;
  return out;
}

// Adds each op's node index, so tests can find a given command, such as fill@1.
std::string Ops(const std::vector<SpyEntry>& log) {
  std::string out;
  for (const auto& e : log) out += (out.empty() ? "" : " ") + e.op + "@" + std::to_string(e.node);
  return out;
}

// Records the drawing page once per test. lists_ is the capture state that each CaptureContext
// reads excluded paths from and writes marks into.
class DisplayListReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    PdfBuilder b;
    AddDrawingPage(b);
    b.Save(dir_ / "draw.pdf");
    pdf_ = std::make_unique<LoadedPdf>(dir_ / "draw.pdf");
    list_ = std::make_unique<DisplayList>(pdf_->ctx());
    ASSERT_TRUE(RecordPage(pdf_->ctx(), pdf_->Page(0), *list_, ids_));
  }
  // Node index of the first command of `kind` at or after `from`.
  int32_t NodeOf(CommandKind kind, int32_t from = 1) const {
    for (const auto& c : list_->commands()) {
      if (c.kind == kind && c.node_index >= from) return c.node_index;
    }
    return -1;
  }

  TempDir dir_;
  std::unique_ptr<LoadedPdf> pdf_;
  std::unique_ptr<DisplayList> list_;
  PathIdCounter ids_;
  nsPDFData::CaptureState lists_;
};

TEST_F(DisplayListReplay, PublishesNodeIndexAndPathIdOfEachCommand) {
  CaptureContext capture(lists_, ids_);
  const auto log = Replay(pdf_->ctx(), *list_, capture);
  ASSERT_FALSE(log.empty());
  for (const auto& e : log) {
    // Node indices start at 1, so node - 1 indexes the recorded command that was replayed.
    const DisplayCommand& c = list_->commands()[e.node - 1];
    EXPECT_STREQ(e.op.c_str(), Name(c.kind)) << e.node;
    if (TakesId(c.kind)) {
      EXPECT_EQ(e.path_id, c.path_id) << e.op << "@" << e.node;
    }
  }
  // After a replay, the context holds the last command's node, which equals the list size.
  EXPECT_EQ(capture.current_node_index, static_cast<int32_t>(list_->size()));

  DisplayList empty(pdf_->ctx());
  Replay(pdf_->ctx(), empty, capture);
  // Replaying an empty list leaves the node index at 0.
  EXPECT_EQ(capture.current_node_index, 0);
}

TEST_F(DisplayListReplay, ExcludedPathsAreSkippedButKeepTheirNodeIndex) {
  CaptureContext capture(lists_, ids_);
  const int32_t first_fill = NodeOf(CommandKind::kFillPath);
  const auto& image = list_->commands()[NodeOf(CommandKind::kFillImage) - 1];
  // The filled and stroked path (both share id 0), and the image's id.
  lists_.AddExcludedPath({}, list_->commands()[first_fill - 1].path_id);
  lists_.AddExcludedPath({}, image.path_id);
  // The replay looks ids up in this list, and the lookup only works once it is sorted.
  lists_.SortExcludedPaths();

  // Replays once with the excluded paths kept, then again with them dropped.
  const auto all = Replay(pdf_->ctx(), *list_, capture);
  capture.keep_excluded_paths = false;
  const auto kept = Replay(pdf_->ctx(), *list_, capture);

  // Dropping removes exactly the first fill and stroke. The rest match node for node, so skipping
  // shifts no node index. The image is still drawn even though its id is listed.
  ASSERT_EQ(kept.size() + 2, all.size());
  EXPECT_EQ(Ops(kept), Ops({all.begin() + 2, all.end()}));
  EXPECT_NE(Ops(kept).find("image@" + std::to_string(image.node_index)), std::string::npos);
}

TEST_F(DisplayListReplay, CullsCommandsOutsideTheScissorAndClipsUpToTheirPop) {
  CaptureContext capture(lists_, ids_);
  // Page space is y down: the shading's clip lies at x 200..300, y 100..200.
  const auto log = Replay(pdf_->ctx(), *list_, capture, fz_irect{0, 100, 150, 400});
  const std::string ops = Ops(log);
  // The lower-left path survives; the shading's clip, shading and pop go;
  // the image (x 300..340) goes.
  EXPECT_NE(ops.find("fill@" + std::to_string(NodeOf(CommandKind::kFillPath))), std::string::npos);
  EXPECT_EQ(ops.find("shade"), std::string::npos) << ops;
  EXPECT_EQ(ops.find("image"), std::string::npos) << ops;
  const int32_t shade_clip = NodeOf(CommandKind::kFillShade) - 1;
  // The clip sits just before the shading. Nothing logged may carry its node.
  EXPECT_EQ(ops.find("@" + std::to_string(shade_clip) + " "), std::string::npos) << ops;
  // The pop comes two nodes after the clip, following the shading.
  EXPECT_EQ(ops.find("pop@" + std::to_string(shade_clip + 2)), std::string::npos) << ops;
}

// With begin_tile returning 1, the replay skips the tile's inner fill (tile + 1) but still passes
// the end of the tile (tile + 2) to the device.
TEST_F(DisplayListReplay, CachedTileSkipsItsContentButNotItsEnd) {
  CaptureContext capture(lists_, ids_);
  const int32_t tile = NodeOf(CommandKind::kBeginTile);
  const std::string drawn = Ops(Replay(pdf_->ctx(), *list_, capture));
  const std::string cached = Ops(Replay(pdf_->ctx(), *list_, capture, fz_infinite_irect, 1));
  const std::string inner = "fill@" + std::to_string(tile + 1);
  EXPECT_NE(drawn.find(inner), std::string::npos) << drawn;
  EXPECT_EQ(cached.find(inner), std::string::npos) << cached;
  EXPECT_NE(cached.find("endtile@" + std::to_string(tile + 2)), std::string::npos) << cached;
}

TEST_F(DisplayListReplay, AnErrorOfTheTargetEndsTheReplay) {
  CaptureContext capture(lists_, ids_);
  std::vector<SpyEntry> log;
  fz_context* ctx = pdf_->ctx();
  fz_device* dev = nullptr;
  fz_var(dev);
  bool failed = false;
  fz_try(ctx) {
    dev = NewSpy(ctx, log, capture);
    // Replaces the spy's stroke callback after NewSpy so that the first stroke throws.
    dev->stroke_path = [](fz_context* c, fz_device* d, const fz_path*, const fz_stroke_state*,
                          fz_matrix, fz_colorspace*, const float*, float, fz_color_params) {
      Log(d, "stroke");
      fz_throw(c, FZ_ERROR_GENERIC, "device failed");
    };
    // The throw leaves ReplayDisplayList and reaches this try block. The log then ends at the
    // first stroke, showing that nothing after it was replayed.
    ReplayDisplayList(ctx, *list_, dev, fz_identity, fz_infinite_irect, capture);
  }
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { failed = true; }
  EXPECT_TRUE(failed);
  EXPECT_STREQ(fz_caught_message(ctx), "device failed");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().op, "stroke");
  EXPECT_EQ(log.back().node, NodeOf(CommandKind::kStrokePath));
}

TEST(DisplayList, DamagedPageRecordsWhatItCanOrFailsCleanly) {
  LoadedPdf pdf(test::DataDir() / "truncated.pdf");
  if (pdf.PageCount() == 0) GTEST_SKIP() << "MuPDF found no page to record";
  PathIdCounter ids;
  DisplayList list(pdf.ctx());
  std::string error;
  // Recording may succeed. If it fails, it must leave an error message and an empty list.
  if (!RecordPage(pdf.ctx(), pdf.Page(0), list, ids, &error)) {
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(list.empty());
  }
}

// Text drawn bold as fill plus stroke (render mode 2, or a stroked copy
// offset by up to one unit) marks the fill as bold and the stroke as
// suppressed; invisible text (mode 3) is always suppressed.
TEST(DisplayListText, BoldStrokesAndInvisibleTextAreMarked) {
  struct Case {
    const char* label;
    const char* ops;  // %F stands for the font resource
    bool bold;
  };
  const Case cases[] = {
      {"mode 2", "BT /%F 12 Tf 2 Tr 10 50 Td (Bold) Tj ET", true},
      {"offset 1.0", "BT /%F 12 Tf 10 50 Td (Bold) Tj ET BT /%F 12 Tf 1 Tr 11 50 Td (Bold) Tj ET",
       true},
      {"offset 1.01",
       "BT /%F 12 Tf 10 50 Td (Bold) Tj ET BT /%F 12 Tf 1 Tr 11.01 50 Td (Bold) Tj ET", false},
      {"other glyphs", "BT /%F 12 Tf 10 50 Td (Bold) Tj ET BT /%F 12 Tf 1 Tr 10 50 Td (Bolt) Tj ET",
       false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PdfBuilder b;
    auto& p = b.AddPage(200, 100);
    std::string ops = c.ops;
    const std::string font = p.FontResource("Helvetica");
    // Replaces every %F with the font's resource name.
    for (size_t at; (at = ops.find("%F")) != std::string::npos;) ops.replace(at, 2, font);
    p.Raw(ops);
    b.Save(dir / "bold.pdf");
    LoadedPdf pdf(dir / "bold.pdf");
    PathIdCounter ids;
    DisplayList list(pdf.ctx());
    ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(0), list, ids));
    nsPDFData::CaptureState lists;
    CaptureContext capture(lists, ids);
    // Bold detection is off unless it is set, as the quiet context below shows.
    capture.bold_detection_on = true;
    const auto log = Replay(pdf.ctx(), list, capture);
    ASSERT_EQ(Names(log), "filltext stroketext");
    EXPECT_EQ(log[0].suppressed, 0);
    // Only the stroke is suppressed. An offset of 1.0 still counts as bold, while 1.01 or
    // different glyphs do not.
    EXPECT_EQ(log[1].suppressed, c.bold ? 1 : 0);
    // For a bold case, the fill's node is recorded as bold text.
    EXPECT_EQ(lists.bold_text_nodes,
              c.bold ? std::vector<int32_t>{log[0].node} : std::vector<int32_t>{});

    // Without bold detection nothing is marked.
    nsPDFData::CaptureState quiet_lists;
    CaptureContext quiet(quiet_lists, ids);
    EXPECT_EQ(Replay(pdf.ctx(), list, quiet)[1].suppressed, 0);
    EXPECT_TRUE(quiet_lists.bold_text_nodes.empty());
  }

  PdfBuilder b;
  // Render mode 3 draws nothing and is recorded as ignored text.
  b.AddPage(200, 100).Text(10, 50, "Helvetica", 12, "Hidden", {.render_mode = 3});
  b.Save(dir / "invisible.pdf");
  LoadedPdf pdf(dir / "invisible.pdf");
  PathIdCounter ids;
  DisplayList list(pdf.ctx());
  ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(0), list, ids));
  nsPDFData::CaptureState lists;
  CaptureContext capture(lists, ids);
  const auto log = Replay(pdf.ctx(), list, capture);
  ASSERT_EQ(Names(log), "ignoretext");
  // Marked as suppressed even though bold detection is off in this context.
  EXPECT_EQ(log[0].suppressed, 1);
}

// Rendering the recorded list must not differ by a pixel from rendering the
// page directly: the capture's pictures of a page come from the list.
TEST(DisplayListRendering, ReplayPaintsTheSamePixelsAsTheLibrary) {
  TempDir dir;
  PdfBuilder b;
  AddDrawingPage(b);
  auto& p = b.AddPage(300, 300);
  p.Resource("ExtGState", "GS1", "<< /ca 0.5 /CA 0.5 >>");
  p.Text(20, 250, "Times-Roman", 24, "Straße", {.fill = {0, 0.5, 0}});
  p.Text(20, 200, "Helvetica", 24, "Outline", {.render_mode = 1});
  p.Raw("q /GS1 gs 0 0 1 rg 30 30 200 100 re f Q");
  p.Raw("q 40 40 m 200 60 l 120 180 l h W n 1 0 0 rg 0 0 300 300 re f Q");
  p.Raw("q BT /" + p.FontResource("Helvetica-Bold") + " 40 Tf 7 Tr 20 120 Td (CLIP) Tj ET "
        "0 0.5 1 rg 0 100 300 60 re f Q");
  p.Curve(10, 10, 100, 290, 200, -50, 290, 290, {.stroke = test::Rgb{0.3f, 0.3f, 0.3f},
                                                 .line_width = 3, .dash = {6, 3}});
  // A luminosity soft mask, a blend mode and a transparency group.
  const std::string mask_form = b.AddStream(
      "<< /Type /XObject /Subtype /Form /BBox [0 0 300 300]"
      " /Group << /S /Transparency /CS /DeviceRGB >> >>",
      "1 g 0 0 150 300 re f 0.3 g 150 0 150 300 re f");
  p.Resource("ExtGState", "Masked",
             "<< /SMask << /Type /Mask /S /Luminosity /G " + mask_form + " >> >>");
  p.Resource("ExtGState", "Multiply", "<< /BM /Multiply /ca 0.8 >>");
  p.Resource("XObject", "Group",
             b.AddStream("<< /Type /XObject /Subtype /Form /BBox [0 0 300 300]"
                         " /Group << /S /Transparency /I true /K true >> >>",
                         "0 1 0 rg 60 60 100 100 re f 1 0 1 rg 100 100 100 100 re f"));
  p.Raw("q /Masked gs 0.8 0.2 0.2 rg 20 150 260 60 re f Q");
  p.Raw("q /Multiply gs 0 0 1 rg 50 50 120 120 re f /Group Do Q");
  b.Save(dir / "render.pdf");

  LoadedPdf pdf(dir / "render.pdf");
  fz_context* ctx = pdf.ctx();
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    PathIdCounter ids;
    DisplayList list(ctx);
    ASSERT_TRUE(RecordPage(ctx, pdf.Page(page), list, ids));
    nsPDFData::CaptureState lists;
    CaptureContext capture(lists, ids);
    // Checks that the second page really records masks, groups and text clips, so the pixel
    // comparison covers them.
    if (page == 1) {
      // The page exercises masks, groups and text clips.
      for (CommandKind kind : {CommandKind::kBeginMask, CommandKind::kBeginGroup,
                               CommandKind::kClipText}) {
        EXPECT_TRUE(std::any_of(list.commands().begin(), list.commands().end(),
                                [&](const DisplayCommand& c) { return c.kind == kind; }))
            << Name(kind);
      }
    }

    // Scaling by 1.5 turns the 300-point page into 450 pixels.
    const fz_matrix ctm = fz_scale(1.5f, 1.5f);
    // Both pixmaps use this box, so their strides and sizes match for the byte comparison.
    const fz_irect box = fz_round_rect(fz_transform_rect(fz_bound_page(ctx, pdf.Page(page)), ctm));
    fz_pixmap* direct = nullptr;
    fz_pixmap* replayed = nullptr;
    fz_device* dev = nullptr;
    fz_var(direct);
    fz_var(replayed);
    fz_var(dev);
    bool same = false;
    bool failed = false;
    // same is set inside the try block and read after it, so it must survive a jump.
    fz_var(same);
    fz_try(ctx) {
      direct = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 0);
      fz_clear_pixmap_with_value(ctx, direct, 255);
      dev = fz_new_draw_device(ctx, fz_identity, direct);
      fz_run_page(ctx, pdf.Page(page), dev, ctm, nullptr);
      fz_close_device(ctx, dev);
      fz_drop_device(ctx, dev);
      // Set to null so the always block does not drop this device a second time.
      dev = nullptr;

      replayed = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 0);
      fz_clear_pixmap_with_value(ctx, replayed, 255);
      dev = fz_new_draw_device(ctx, fz_identity, replayed);
      // The page box also serves as the scissor, so culling can drop nothing that would be drawn.
      ReplayDisplayList(ctx, list, dev, ctm, box, capture);
      fz_close_device(ctx, dev);

      // Compares the whole sample buffer of both pixmaps, which share format and size.
      const size_t bytes = static_cast<size_t>(direct->stride) * direct->h;
      same = memcmp(direct->samples, replayed->samples, bytes) == 0;
    }
    fz_always(ctx) {
      fz_drop_device(ctx, dev);
      fz_drop_pixmap(ctx, direct);
      fz_drop_pixmap(ctx, replayed);
    }
    fz_catch(ctx) { failed = true; }
    ASSERT_FALSE(failed) << fz_caught_message(ctx);
    EXPECT_TRUE(same);
  }
}

}  // namespace
}  // namespace rezirezu::pdf
