#pragma once
// The page-image writer: every rendered page moves into the output folder
// as it is added (page_image_output.h); there is nothing to finish.
#include <filesystem>
#include <string>

#include "engine/writer_protocol.h"
#include "pipeline/reason.h"

namespace rezirezu::page_images {

class CPageImagesWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override { return true; }
  pipeline::Reason FailureReason() const override { return failure_; }

 private:
  std::filesystem::path output_folder_;
  pipeline::Reason failure_;
};

// Page-image jobs: pages rendered, never recognised.
engine::WriterRegistration PageImagesWriterRegistration();

}  // namespace rezirezu::page_images
