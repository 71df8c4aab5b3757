// The fixture builder writes files that MuPDF reads back as intended: the
// text comes back as written, links land where they should, encryption
// asks for the right passwords.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <string>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"

namespace rezirezu::test {
namespace {

// The fields are set in order as Open proceeds, so the first one still at its default shows where
// opening stopped.
struct Opened {
  bool opened = false;
  bool needed_password = false;
  bool authenticated = false;
  int pages = 0;
  std::string text;  // all pages, as MuPDF's text extraction gives it
  std::vector<std::string> links;  // page 0: uri, or "page N" for internal ones
};

// Each call uses its own context and opens, authenticates and reads the whole file within one
// fz_try. It collects the text of every page, but the links of page 0 only.
Opened Open(const std::filesystem::path& file, const char* password = nullptr) {
  Opened r;
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_register_document_handlers(ctx);
  const std::string path = file.string();
  fz_document* doc = nullptr;
  fz_page* page = nullptr;
  fz_stext_page* stext = nullptr;
  fz_buffer* buf = nullptr;
  fz_link* links = nullptr;
  // fz_try is built on setjmp, so locals assigned inside it must be marked this way for fz_always
  // to see their current values after an error jumps there.
  fz_var(doc);
  fz_var(page);
  fz_var(stext);
  fz_var(buf);
  fz_var(links);
  // Plain C buffers inside the frame: collected into C++ strings afterwards.
  char text[4096] = {0};
  // Links are written here one per line and split into the vector once the context is gone.
  char link_text[1024] = {0};
  fz_try(ctx) {
    doc = fz_open_document(ctx, path.c_str());
    r.opened = true;
    r.needed_password = fz_needs_password(ctx, doc);
    // With no password given, or with one that is rejected, authenticated stays false. pages then
    // stays 0 and text stays empty.
    r.authenticated = !r.needed_password || (password != nullptr &&
                                             fz_authenticate_password(ctx, doc, password) != 0);
    if (r.authenticated) {
      r.pages = fz_count_pages(ctx, doc);
      // A single buffer gathers the text of every page in page order.
      buf = fz_new_buffer(ctx, 256);
      for (int i = 0; i < r.pages; ++i) {
        page = fz_load_page(ctx, doc, i);
        stext = fz_new_stext_page_from_page(ctx, page, nullptr);
        // The output is closed and dropped on each page, so the page's text is in buf before the
        // next page loads.
        fz_output* out = fz_new_output_with_buffer(ctx, buf);
        fz_print_stext_page_as_text(ctx, out, stext);
        fz_close_output(ctx, out);
        fz_drop_output(ctx, out);
        if (i == 0) {
          links = fz_load_links(ctx, page);
          for (fz_link* l = links; l; l = l->next) {
            // An external link is kept as its URI, and an internal one as "page N" with the page
            // that fz_resolve_link gives.
            if (fz_is_external_link(ctx, l->uri)) {
              fz_strlcat(link_text, l->uri, sizeof link_text);
            } else {
              char tmp[32];
              fz_snprintf(tmp, sizeof tmp, "page %d",
                          fz_resolve_link(ctx, doc, l->uri, nullptr, nullptr).page);
              fz_strlcat(link_text, tmp, sizeof link_text);
            }
            fz_strlcat(link_text, "\n", sizeof link_text);
          }
        }
        // Each pointer is reset after its drop so fz_always does not drop it again. If an error
        // hits mid-page, fz_always frees whatever is still set.
        fz_drop_stext_page(ctx, stext);
        stext = nullptr;
        fz_drop_page(ctx, page);
        page = nullptr;
      }
      // The copy stops at 4095 characters, so longer extracted text is cut there.
      fz_strlcpy(text, fz_string_from_buffer(ctx, buf), sizeof text);
    }
  }
  // This runs whether or not an error was thrown. The drop calls receive null for any pointer that
  // was never set.
  fz_always(ctx) {
    fz_drop_link(ctx, links);
    fz_drop_buffer(ctx, buf);
    fz_drop_stext_page(ctx, stext);
    fz_drop_page(ctx, page);
    fz_drop_document(ctx, doc);
  }
  fz_catch(ctx) {
    // The fields say how far it got.
  }
  // The context is dropped only after every object made from it.
  fz_drop_context(ctx);
  r.text = text;
  std::string all = link_text;
  // Each entry ends with a newline, so the split leaves no empty trailing entry.
  for (size_t pos; (pos = all.find('\n')) != std::string::npos; all.erase(0, pos + 1)) {
    r.links.push_back(all.substr(0, pos));
  }
  return r;
}

// Covers base-14 names, an embedded CID font, an embedded simple font, a CJK font and text rotated
// by 90 degrees. Each string must appear in the extracted text.
TEST(PdfFixtures, TextInEveryKindOfFontReadsBack) {
  TempDir dir;
  PdfBuilder b;
  const std::string cid = b.EmbedFont(DejaVuSansPath());
  const std::string simple = b.EmbedSimpleFont(LiberationSansPath());
  const std::string cjk = b.CjkFont(CjkScript::kSimplifiedChinese);
  auto& p = b.AddPage(595, 842);
  p.Text(72, 760, "Helvetica", 12, "Helvetica Straße");
  p.Text(72, 730, "Times-Bold", 12, "Times Bold");
  p.Text(72, 700, cid, 12, "España, Łódź");
  p.Text(72, 670, simple, 12, "Liberation café");
  p.Text(72, 640, cjk, 12, "中文字");
  p.Text(72, 610, "Courier", 10, "Rotated", {.angle = 90});
  b.Save(dir / "fonts.pdf");

  const Opened r = Open(dir / "fonts.pdf");
  ASSERT_TRUE(r.opened);
  for (const char* expected : {"Helvetica Straße", "Times Bold", "España, Łódź",
                               "Liberation café", "中文字", "Rotated"}) {
    EXPECT_NE(r.text.find(expected), std::string::npos) << expected << " in\n" << r.text;
  }
}

TEST(PdfFixtures, ShapesImagesLinksAndRawPagesOpen) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(300, 300);
  p.Rect(10, 10, 100, 50, {.fill = Rgb{1, 0, 0}, .stroke = std::nullopt});
  p.Line(10, 100, 200, 100, {.dash = {3, 2}});
  p.Curve(10, 150, 50, 200, 100, 100, 150, 150, {.fill = Rgb{0, 0, 1}});
  p.Image(150, 10, 40, 40, TestImage::Checker(4, 4, Rgb{0, 0, 0}, Rgb{1, 1, 1}));
  p.Link({10, 10, 110, 60}, "https://example.com/a(b)");
  p.PageLink({10, 200, 110, 230}, 1, 500);

  auto& raw = b.AddPage(300, 300);
  // The form carries its own font resource F9, so its text reads back only if the form's resources
  // are used.
  const std::string form = b.AddStream(
      "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F9 " +
          b.AddObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>") + " >> >> >>",
      "BT /F9 10 Tf 0 0 Td (In a form) Tj ET");
  raw.Resource("XObject", "Fm1", form);
  raw.Raw("q 1 0 0 1 50 50 cm /Fm1 Do Q");
  raw.Raw("BT /" + raw.FontResource("Helvetica") + " 10 Tf 50 200 Td " +
          raw.EncodeText("Helvetica", "Raw text") + " Tj ET");
  // The CropBox is smaller than the 300-point page, yet still holds the raw text at 50,200.
  raw.Entry("CropBox", "[0 0 250 250]");
  b.Save(dir / "shapes.pdf");

  const Opened r = Open(dir / "shapes.pdf");
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.pages, 2);
  EXPECT_NE(r.text.find("In a form"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("Raw text"), std::string::npos) << r.text;
  // Only the first page's links are collected. The URI's parentheses must come back unchanged.
  EXPECT_EQ(r.links, (std::vector<std::string>{"https://example.com/a(b)", "page 1"}));
}

TEST(PdfFixtures, BuilderRefusesWhatItCannotWrite) {
  PdfBuilder b;
  auto& p = b.AddPage(100, 100);
  // The errors are an unknown font name, an unclosed dictionary, a missing font file, and 3 bytes
  // of data for a 2 by 2 image.
  EXPECT_THROW(p.Text(0, 0, "NoSuchFont", 12, "x"), std::runtime_error);
  EXPECT_THROW(p.Resource("Font", "F1", "<< /Unclosed "), std::runtime_error);
  EXPECT_THROW(b.EmbedFont("/nonexistent/font.ttf"), std::runtime_error);
  EXPECT_THROW(p.Image(0, 0, 1, 1, TestImage{2, 2, {1, 2, 3}}), std::runtime_error);
  // Adding a link to page 5 of a one-page file is accepted here; only Save rejects it.
  p.PageLink({0, 0, 10, 10}, 5);
  TempDir dir;
  EXPECT_THROW(b.Save(dir / "bad.pdf"), std::runtime_error);
}

struct EncryptionCase {
  const char* label;
  EncryptionMethod method;
  const char* user;
  const char* owner;
};

// One builder is saved once per case. Each file must ask for a password, reject "wrong", and open
// with either the user or the owner password, including passwords written in UTF-8.
TEST(PdfFixtures, EncryptedFilesOpenOnlyWithTheirPasswords) {
  const EncryptionCase cases[] = {
      {"aes256", EncryptionMethod::kAes256, "user", "owner"},
      {"aes128", EncryptionMethod::kAes128, "user", "owner"},
      {"rc4-128", EncryptionMethod::kRc4_128, "user", "owner"},
      {"rc4-40", EncryptionMethod::kRc4_40, "user", "owner"},
      {"aes256-utf8", EncryptionMethod::kAes256, "Straße", "Straße-owner"},
      {"rc4-utf8", EncryptionMethod::kRc4_128, "Straße", "owner"},
  };
  TempDir dir;
  PdfBuilder b;
  b.AddPage(200, 200).Text(20, 100, "Helvetica", 12, "Secret text");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto file = dir / (std::string(c.label) + ".pdf");
    b.Save(file, {.method = c.method, .user_password = c.user, .owner_password = c.owner});
    const Opened none = Open(file);
    EXPECT_TRUE(none.opened);
    EXPECT_TRUE(none.needed_password);
    EXPECT_FALSE(none.authenticated);
    EXPECT_FALSE(Open(file, "wrong").authenticated);
    for (const char* pw : {c.user, c.owner}) {
      const Opened ok = Open(file, pw);
      EXPECT_TRUE(ok.authenticated) << pw;
      EXPECT_NE(ok.text.find("Secret text"), std::string::npos) << pw;
    }
  }
  // An owner password alone leaves the file readable without asking.
  b.Save(dir / "owner-only.pdf", {.method = EncryptionMethod::kAes256, .owner_password = "o"});
  // Only the owner password is set, so the file opens without asking for one.
  EXPECT_FALSE(Open(dir / "owner-only.pdf").needed_password);
  // Saving again without encryption writes a plain copy of the same pages.
  b.Save(dir / "plain.pdf");
  EXPECT_NE(Open(dir / "plain.pdf").text.find("Secret text"), std::string::npos);
}

TEST(PdfFixtures, BrokenFilesFailCleanly) {
  // Both files fail inside fz_open_document, before opened is set.
  EXPECT_FALSE(Open(DataDir() / "empty.pdf").opened);
  EXPECT_FALSE(Open(DataDir() / "not_a_pdf.pdf").opened);
  // MuPDF repairs what it can of a truncated file; it must not crash.
  const Opened truncated = Open(DataDir() / "truncated.pdf");
  // However the truncated file is repaired, at most one page comes back.
  EXPECT_LE(truncated.pages, 1);
}

TEST(PdfFixtures, TempDirIsPrivateAndRemoved) {
  std::filesystem::path kept;
  {
    TempDir dir;
    kept = dir.path();
    // Only the owner's permission bits are set on the directory.
    EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Nested directories must be removed along with the rest when dir goes out of scope.
    std::filesystem::create_directories(dir / "a" / "b");
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace rezirezu::test
