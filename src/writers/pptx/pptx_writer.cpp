/*
 * Collects the converted pages of one job into a PowerPoint package. BeginDocument resets all
 * per-document state and prepares the package folder. AddPage writes each arriving page as the
 * slide at its position and widens the slide size. EndDocument writes an empty slide at every
 * position still missing, then the presentation-level parts, then packs the result. slide_written_
 * is the shared record of which positions exist, so a repeated position is refused and the finish
 * knows which gaps to fill.
 */
#include "writers/pptx/pptx_writer.h"

#include <algorithm>
#include <memory>

#include "model/text_page.h"
#include "writers/pptx/presentation_parts.h"

namespace rezirezu::pptx {

bool CPptxWriter::Fail(pipeline::Reason reason) {
  failure_ = std::move(reason);
  return false;
}

bool CPptxWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  failure_ = {};
  measure_ = info.measure;
  // A negative count becomes 0, so the size_t cast below never turns it into a huge vector size.
  page_count_ = std::max(info.page_count, 0);
  output_path_ = info.job.output_path;
  page_positions_ = writers::PagePositions(info.job.pages);
  counters_ = SlideCounters{};
  slide_written_.assign(static_cast<std::size_t>(page_count_), false);
  slide_width_ = 0;
  slide_height_ = 0;
  return package_.Prepare(info.temp_folder, info.data_folder);
}

bool CPptxWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  // The range check comes before indexing slide_written_; a position already written counts as out
  // of order too.
  if (position < 1 || position > page_count_ || slide_written_[position - 1]) {
    return Fail(u"A page reached the presentation out of order; convert the file again.");
  }
  // std::max keeps the size when a page's is NaN.
  slide_width_ = std::max(slide_width_, page.width);
  slide_height_ = std::max(slide_height_, page.height);
  // The thumbnail comes only from the page at position 1; if that page never arrives, none is
  // copied.
  if (position == 1) package_.CopyThumbnail(page.rendered_image_path);
  if (!WriteSlide(package_, counters_, page, page_positions_, measure_, position,
                  &failure_)) {
    return false;
  }
  // A position is marked only after its slide was written, so a failed page still counts as
  // missing.
  slide_written_[position - 1] = true;
  return true;
}

bool CPptxWriter::EndDocument() {
  bool written = true;
  // The loop stops at the first failed slide; WriteSlide has already stored its reason in
  // failure_.
  for (int position = 1; written && position <= page_count_; ++position) {
    if (slide_written_[position - 1]) continue;
    const nsPDFData::CTextPage empty_page;
    written = WriteSlide(package_, counters_, empty_page, page_positions_, measure_,
                         position, &failure_);
  }
  if (written && !WritePresentationParts(package_, page_count_, slide_width_,
                                         slide_height_)) {
    written = Fail(u"The presentation could not be written to the temporary folder; the disk "
                   u"may be full.");
  }
  if (written) written = package_.Pack(output_path_);
  // The package folder is removed on success and on failure alike, after packing has had its
  // chance.
  package_.Remove();
  slide_written_.clear();
  return written;
}

pipeline::Reason CPptxWriter::FailureReason() const {
  // The package's reason is the more exact one: a part too large, say.
  return package_.Failure().empty() ? failure_ : package_.Failure();
}

engine::WriterRegistration PptxWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "pptx";
  registration.serves = [](const engine::CConvertJob& job) {
    return job.output_format == engine::FORMAT_PPTX;
  };
  registration.needs.slide_measuring = true;
  registration.factory = [] { return std::unique_ptr<engine::IDocumentWriter>(new CPptxWriter); };
  return registration;
}

}  // namespace rezirezu::pptx
