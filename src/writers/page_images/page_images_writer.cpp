/*
 * Fits the page-image copy to the engine's writer protocol. BeginDocument clears the last failure
 * and takes the job's output path as the folder. Each AddPage then copies one page's image there,
 * keeping any failure for FailureReason.
 */
#include "writers/page_images/page_images_writer.h"

#include <memory>

#include "model/text_page.h"
#include "writers/page_images/page_image_output.h"

namespace rezirezu::page_images {

bool CPageImagesWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  // Cleared so that a failure from an earlier document is not reported for this one.
  failure_ = {};
  output_folder_ = info.job.output_path;
  return true;
}

bool CPageImagesWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  return CopyPageImage(output_folder_, position, page, &failure_);
}

engine::WriterRegistration PageImagesWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "page-images";
  registration.serves = [](const engine::CConvertJob& job) {
    return job.output_format == engine::FORMAT_JPEG;
  };
  registration.needs.pages = engine::WriterPages::kRenderedImages;
  registration.factory = [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CPageImagesWriter);
  };
  return registration;
}

}  // namespace rezirezu::page_images
