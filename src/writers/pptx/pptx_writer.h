#pragma once
// The PowerPoint writer: one slide per selected page, the slide size of the
// largest page (width and height taken separately), and the first page's
// rendering as the thumbnail.
//
// Every slide the presentation lists exists: a position whose page never
// arrived (a page that could not be loaded) becomes an empty slide at the
// finish, so the numbering of slides and of page jumps stays that of the
// selection.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/writer_protocol.h"
#include "writers/common/page_positions.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/slide_writer.h"
#include "pipeline/reason.h"

namespace rezirezu::pptx {

class CPptxWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override;
  std::filesystem::path WrittenOutput() const override { return package_.Written(); }
  void AbandonDocument() override { package_.Remove(); }

  // The package folder of the current document (tests look inside).
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }

 private:
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }

  CPptxPackage package_;
  pipeline::Reason failure_;
  std::filesystem::path output_path_;
  writers::PagePositions page_positions_;
  nsPDFData::MeasureTextProc measure_;
  SlideCounters counters_;
  std::vector<bool> slide_written_;  // by position - 1
  int page_count_ = 0;
  float slide_width_ = 0;   // points: the widest page so far
  float slide_height_ = 0;  // points: the tallest page so far
};

// PowerPoint jobs, with or without OCR; text is measured with slide line
// heights.
engine::WriterRegistration PptxWriterRegistration();

}  // namespace rezirezu::pptx
