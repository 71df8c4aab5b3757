// The library's warnings as a conversion prints them on standard error: a
// lost picture that every page draws is warned of once per document, and
// still named on every page that shows pictures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::pipeline {
namespace {

// Standard error goes to a file for as long as it lives.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(const std::filesystem::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved_ >= 0 && fd >= 0) ::dup2(fd, STDERR_FILENO);
    if (fd >= 0) ::close(fd);
  }
  ~CapturedStandardError() { Restore(); }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

  // What was written, standard error given back.
  std::string Text() {
    Restore();
    std::ifstream in(file_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  std::filesystem::path file_;
  int saved_ = -1;
};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(LibraryWarningsTest, ALostPictureSixPagesDrawIsWarnedOfOncePerDocument) {
  test::TempDir dir;
  test::PdfBuilder builder;
  // No /Width: the picture cannot be loaded, so it is left out.
  const std::string lost = builder.AddStream(
      "<< /Type /XObject /Subtype /Image /Height 2 /ColorSpace /DeviceGray"
      " /BitsPerComponent 8 >>",
      std::string("\x00\x80\xff\x40", 4));
  constexpr int kPages = 6;
  for (int page = 1; page <= kPages; ++page) {
    builder.AddPage(300, 400)
        .Text(20, 370, "Helvetica", 12, "Page " + std::to_string(page))
        .Resource("XObject", "Im1", lost)
        // Twice in a row: the library holds the second warning back and
        // says "... repeated 2 times..." later.
        .Raw("q 100 0 0 100 50 200 cm /Im1 Do Q q 50 0 0 50 200 200 cm /Im1 Do Q");
  }
  const std::filesystem::path pdf = dir / "lost.pdf";
  builder.Save(pdf);

  struct Case {
    OutputFormat format;
    const char* name;
    bool shows_pictures;  // and so names the pages that lose one
  };
  const Case cases[] = {{FORMAT_DOCX, "docx", true},
                        {FORMAT_JPEG, "page images", true},
                        {FORMAT_TXT, "txt", false},
                        {FORMAT_XLSX, "xlsx", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPageExtractor extractor;
    extractor.settings.output_format = c.format;
    extractor.settings.image_resolution = 72;
    CapturedStandardError captured(dir / "stderr");
    // Two documents: once for each.
    for (int document = 0; document < 2; ++document) {
      ASSERT_EQ(extractor.Open(pdf, "", ""), kPages);
      for (int page = 1; page <= kPages; ++page) {
        EXPECT_NE(extractor.ProcessPage(page, true, false, false), nullptr);
        const ReasonKind named = extractor.PageFailure().kind;
        EXPECT_EQ(named, c.shows_pictures ? ReasonKind::kPageDamagedInPart : ReasonKind::kNone)
            << "page " << page;
      }
      extractor.Close();
    }
    const std::string printed = captured.Text();
    EXPECT_EQ(CountOf(printed, "PDF library warning"), 2) << printed;
    EXPECT_EQ(CountOf(printed, "ignoring XObject"), 2) << printed;
  }
}

}  // namespace
}  // namespace rezirezu::pipeline
