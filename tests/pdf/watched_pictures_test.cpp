// The pictures a document's pages share, drawn through the document's
// watched pictures: one the pages draw in a row is decoded once however
// large it is, and one too large for the budget is let go once a page does
// not draw it.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/temp_dir.h"
#include "pdf/display_list.h"
#include "pdf/display_list_recorder.h"
#include "pdf/watched_image.h"

namespace rezirezu::pdf {
namespace {

using test::LoadedPdf;
using test::TempDir;

// `raw` deflated; empty when it cannot be.
std::string Deflated(fz_context* ctx, const std::string& raw) {
  unsigned char* deflated = nullptr;
  std::size_t length = 0;
  fz_var(deflated);
  fz_try(ctx) {
    deflated = fz_new_deflated_data(ctx, &length, reinterpret_cast<const unsigned char*>(raw.data()),
                                    raw.size(), FZ_DEFLATE_BEST_SPEED);
  }
  fz_catch(ctx) { return {}; }
  std::string data(reinterpret_cast<const char*>(deflated), length);
  fz_free(ctx, deflated);
  return data;
}

// A picture object of `side` x `side` grey pixels, its data deflated.
std::string GreyPicture(int side) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_UNLIMITED);
  if (ctx == nullptr) throw std::runtime_error("cannot create a MuPDF context");
  const std::string data = Deflated(ctx, std::string(static_cast<std::size_t>(side) * side, '\x60'));
  fz_drop_context(ctx);
  if (data.empty()) throw std::runtime_error("cannot deflate a picture");
  const std::string size = std::to_string(side);
  return "<< /Type /XObject /Subtype /Image /Width " + size + " /Height " + size +
         " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
         std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A PDF of `objects`, numbered from 1, the first the catalog.
std::string PdfOf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    const std::string digits = std::to_string(offset);
    pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

// Pages of a line of text, each drawing over most of it the pictures
// `pictures` names for it, in order: 'S' the picture all pages share, 'O'
// one of its own. Pictures are grey squares of `side` pixels.
std::string PicturePages(const std::vector<std::string>& pictures, int side) {
  // Pictures of their own are objects of their own, with the same data.
  const std::string grey = GreyPicture(side);
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", grey};
  std::string kids;
  for (const std::string& drawn : pictures) {
    std::string names;
    std::string content = "BT /F1 10 Tf 20 380 Td (A page) Tj ET";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      std::string number = "4";
      if (drawn[i] == 'O') {
        objects.push_back(grey);
        number = std::to_string(objects.size());
      }
      const std::string name = "/Im" + std::to_string(i + 1);
      names += name + " " + number + " 0 R ";
      content += " q 300 0 0 300 0 50 cm " + name + " Do Q";
    }
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "\nendstream");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Resources << "
                      "/Font << /F1 3 0 R >> /XObject << " + names + ">> >> /Contents " +
                      std::to_string(objects.size()) + " 0 R >>");
    kids += std::to_string(objects.size()) + " 0 R ";
  }
  objects[1] = "<< /Type /Pages /Count " + std::to_string(pictures.size()) + " /Kids [" + kids +
               "] >>";
  return PdfOf(objects);
}

// The tile the library hands out for `image` drawn by `ctm`; null when it
// fails.
fz_pixmap* TileOf(fz_context* ctx, fz_image* image, fz_matrix ctm) {
  fz_pixmap* tile = nullptr;
  fz_var(tile);
  int width = 0;
  int height = 0;
  fz_try(ctx) { tile = fz_get_pixmap_from_image(ctx, image, nullptr, &ctm, &width, &height); }
  fz_catch(ctx) { return nullptr; }
  return tile;
}

// The tiles the library hands out for the pictures the pages draw, as a
// conversion draws them: each page recorded into the document's watched
// pictures, and each picture it draws asked of the library at the size the
// page draws it. A decode makes a tile of its own; a picture served from
// the tile cache gives the tile it gave before. Every tile is held until
// the end, so no two are ever at one address.
std::size_t TilesMade(LoadedPdf& pdf) {
  fz_context* ctx = pdf.ctx();
  std::vector<fz_pixmap*> tiles;
  {
    WatchedImages pictures(ctx);
    for (int page = 0; page < pdf.PageCount(); ++page) {
      PathIdCounter ids;
      DisplayList list(ctx);
      EXPECT_TRUE(RecordPage(ctx, pdf.Page(page), list, ids, nullptr, &pictures));
      for (const DisplayCommand& c : list.commands()) {
        if (c.kind != CommandKind::kFillImage) continue;
        fz_pixmap* tile = TileOf(ctx, c.image, c.ctm);
        EXPECT_NE(tile, nullptr);
        if (tile == nullptr) continue;
        if (std::find(tiles.begin(), tiles.end(), tile) != tiles.end()) {
          fz_drop_pixmap(ctx, tile);
        } else {
          tiles.push_back(tile);
        }
      }
    }
  }
  for (fz_pixmap* tile : tiles) fz_drop_pixmap(ctx, tile);
  return tiles.size();
}

TEST(WatchedPicturesTest, APictureThePagesDrawInARowIsDecodedOnceWhateverItsSize) {
  // Large: decoded, its pixels (with room for alpha) pass the budget on
  // their own; medium: two of them do.
  const int large = 6000;
  static_assert(std::size_t{6000} * 6000 * 2 > WatchedImages::kMaxKeptBytes);
  const int medium = 4500;
  static_assert(std::size_t{4500} * 4500 * 2 * 2 > WatchedImages::kMaxKeptBytes);
  static_assert(std::size_t{4500} * 4500 * 2 < WatchedImages::kMaxKeptBytes);
  const int small = 400;
  struct Case {
    const char* name;
    int side;
    std::vector<std::string> pages;  // as PicturePages takes them
    std::size_t decodes;
  };
  const Case cases[] = {
      {"a logo on every page", small, {"S", "S", "S", "S", "S", "S"}, 1},
      {"a background scanned at 600 dpi on every page", large, {"S", "S", "S", "S", "S", "S"}, 1},
      // Let go once a page does not draw it: a run of pages each.
      {"the background on every page but the fourth", large, {"S", "S", "S", "", "S", "S"}, 2},
      {"each page a background of its own", large, {"O", "O", "O", "O", "O", "O"}, 6},
      {"a letterhead beside a photo of each page's own", medium, {"SO", "SO", "SO", "SO", "SO", "SO"},
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::ofstream(dir / "pictures.pdf", std::ios::binary) << PicturePages(c.pages, c.side);
    LoadedPdf pdf(dir / "pictures.pdf");
    EXPECT_EQ(TilesMade(pdf), c.decodes);
  }
}

}  // namespace
}  // namespace rezirezu::pdf
