// The program's writers as RegisterAllWriters leaves them: which writer
// serves a job and what it declares it needs.
#include "writers/register_writers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/writer_protocol.h"

namespace rezirezu::test {
namespace {

using engine::CConvertJob;
using engine::WriterPages;

// Registration is called twice to show that repeating it adds no writer. The table names eight
// distinct writers, so two of the ten in the set are left unchecked here.
TEST(RegisterAllWriters, EachJobFindsItsWriterAndItsNeeds) {
  writers::RegisterAllWriters();
  writers::RegisterAllWriters();  // a second call changes nothing
  engine::WriterSet set = engine::CreateRegisteredWriters();
  ASSERT_EQ(set.size(), 10u);  // the sheet writers are tested in tests/writers/sheet

  // The last two flags default to false. Only the epub row sets wants_image_folder, and only the
  // pptx rows set slide_measuring.
  struct Case {
    engine::OutputFormat format;
    bool ocr;
    const char* writer;  // empty: no writer on this build
    bool collects_text;
    WriterPages pages;
    bool wants_image_folder = false;
    bool slide_measuring = false;
  };
  // The OCR flag picks a different writer for DOCX and for RTF/DOC, but the same writer for TXT,
  // JPEG and PPTX. DOC jobs are served by the RTF writers.
  const Case cases[] = {
      {engine::FORMAT_DOCX, false, "docx", false, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_DOCX, true, "docx-ocr", false, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_TXT, false, "text", true, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_TXT, true, "text", true, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_JPEG, false, "page-images", false, WriterPages::kRenderedImages},
      {engine::FORMAT_JPEG, true, "page-images", false, WriterPages::kRenderedImages},
      {engine::FORMAT_EPUB, false, "epub", false, WriterPages::kCapturedOrRecognised, true},
      {engine::FORMAT_RTF, false, "rtf", false, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_DOC, false, "rtf", false, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_RTF, true, "rtf-ocr", false, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_DOC, true, "rtf-ocr", false, WriterPages::kCapturedOrRecognised},
      {engine::FORMAT_PPTX, false, "pptx", false, WriterPages::kCapturedOrRecognised, false, true},
      {engine::FORMAT_PPTX, true, "pptx", false, WriterPages::kCapturedOrRecognised, false, true},
  };
  for (const Case& c : cases) {
    CConvertJob job;
    job.output_format = c.format;
    job.ocr = c.ocr;
    const engine::WriterEntry* entry = engine::SelectWriter(set, job);
    ASSERT_NE(entry, nullptr) << c.writer;
    EXPECT_EQ(std::string(entry->name), c.writer);
    EXPECT_EQ(entry->needs.collects_text, c.collects_text) << c.writer;
    EXPECT_EQ(entry->needs.pages, c.pages) << c.writer;
    EXPECT_EQ(entry->needs.wants_image_folder, c.wants_image_folder) << c.writer;
    EXPECT_EQ(entry->needs.slide_measuring, c.slide_measuring) << c.writer;
    // RegisteredWriterNeeds answers from the registry without the writer set. It must agree with
    // the selected entry's needs on collects_text and slide_measuring.
    const auto needs = engine::RegisteredWriterNeeds(job);
    ASSERT_TRUE(needs.has_value()) << c.writer;
    EXPECT_EQ(needs->collects_text, c.collects_text) << c.writer;
    EXPECT_EQ(needs->slide_measuring, c.slide_measuring) << c.writer;
  }
}

}  // namespace
}  // namespace rezirezu::test
