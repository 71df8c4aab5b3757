// A link whose target holds quotes and angle brackets, as the readers of
// each format open it: LibreOffice opens the .rtf, .docx and .pptx and the
// link it keeps is read back; the .epub passes epubcheck and its link holds
// the same address.
#include <gtest/gtest.h>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/common/output_text.h"
#include "writers/epub/epub_test_support.h"
#include "writers/register_writers.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

// (Capture leaves links holding blanks or "%" aside.)
constexpr char kTarget[] = "https://example.com/find?q=\"two\"&tag=<b>";
// As an XML attribute holds it.
constexpr char kEncoded[] = "https://example.com/find?q=%22two%22&amp;tag=%3Cb%3E";

// The link addresses of a document as LibreOffice opens it: the xlink:href
// values of the content of the file it saves in its own format (`format`:
// "odt" or "odp"), still escaped for XML.
std::vector<std::string> OfficeLinkAddresses(const fs::path& document, const char* format) {
  std::vector<std::string> addresses;
  const OfficeConversion own = ConvertWithOffice(document, format);
  EXPECT_TRUE(own.ok()) << own.error;
  if (!own.ok()) return addresses;
  const std::string content =
      CommandOutput("unzip -p " + ShellQuoted(own.path) + " content.xml 2>/dev/null");
  constexpr std::string_view kHref = "xlink:href=\"";
  for (std::size_t at = content.find(kHref); at != std::string::npos;
       at = content.find(kHref, at + 1)) {
    const std::size_t start = at + kHref.size();
    addresses.push_back(content.substr(start, content.find('"', start) - start));
  }
  return addresses;
}

struct Registration {
  Registration() { writers::RegisterAllWriters(); }
};

TEST(LinkTargetsInReaders, OpenTheSameAddressInEveryFormat) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  Registration registration;
  FinalReport observer;
  engine::CConvertEngine engine;
  ASSERT_TRUE(engine.Init(&observer, nullptr, SourceDir()));
  TempDir dir;
  PdfBuilder builder;
  builder.AddPage(595, 842)
      .Text(72, 760, "Helvetica", 12, "Search the catalogue")
      .Link({70, 755, 200, 775}, kTarget);
  builder.Save(dir / "page.pdf");

  const struct {
    pipeline::OutputFormat format;
    const char* extension;
    const char* office_format;
  } formats[] = {{pipeline::FORMAT_RTF, ".rtf", "odt"},
                 {pipeline::FORMAT_DOCX, ".docx", "odt"},
                 {pipeline::FORMAT_PPTX, ".pptx", "odp"},
                 {pipeline::FORMAT_EPUB, ".epub", nullptr}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.extension);
    engine::CConvertJob job;
    job.source_path = dir / "page.pdf";
    job.output_path = dir / (std::string("out") + format.extension);
    job.output_format = format.format;
    job.pages = {1};
    job.list_number = 1;
    engine.BeginBatch();
    ASSERT_TRUE(engine.SubmitJobs({job}));
    const engine::ConvertNotifyInfo report = observer.Wait();
    ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::WideToUtf8(report.reason);

    if (format.format == pipeline::FORMAT_EPUB) {
      if (!epub::HaveEpubcheck()) continue;
      bool valid = false;
      const std::string checked = epub::Epubcheck(job.output_path, valid);
      EXPECT_TRUE(valid) << checked;
      epub::UnpackedBook book(job.output_path);
      ASSERT_TRUE(book.ok());
      const std::string page = book.Read("OEBPS/Text/1.html");
      EXPECT_NE(page.find(std::string("href=\"") + kEncoded + "\""), std::string::npos) << page;
      continue;
    }
    const std::vector<std::string> addresses =
        OfficeLinkAddresses(job.output_path, format.office_format);
    // One link, or one per word, all to the same address.
    ASSERT_FALSE(addresses.empty());
    for (const std::string& address : addresses) EXPECT_EQ(address, kEncoded);
  }
}

}  // namespace
}  // namespace rezirezu::test
