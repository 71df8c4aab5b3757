#pragma once
// Helpers of the per-file driver (CConvertEngine::ConvertFile).
#include "engine/convert_job.h"
#include "engine/convert_job_page_source.h"
#include "engine/writer_protocol.h"
#include "model/text_base.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::engine {

// True when a page's element tree holds no text: no line (or other text
// item) in any column, and no table with a filled cell, directly or inside
// a paragraph.
bool PageHasNoText(const nsPDFData::ElementList& blocks);

// Whether page processing detects tables for a job its writer of `needs`
// serves: not when the writer finds its own, and not for EPUB unless tables
// become pictures.
bool DetectTablesForJob(const CConvertJob& job, const WriterNeeds& needs);

// Hands a job's settings to the extractor before its document is opened.
void ApplyJobSettings(const CConvertJob& job, pipeline::CPageExtractor& extractor);

// Hands the extractor what it needs for one page: the entry's marked areas
// of that page (image areas, and table areas where the user's areas replace
// detection) and the rotation of a recognised page. `pages` may be null: no
// areas, detection on.
void ApplyPageSettings(const CConvertJob& job, int32_t page_number, IJobPageSource* pages,
                       pipeline::CPageExtractor& extractor);

// The progress of half-step `step` (1-based) of a file of `pages` pages:
// two half-steps per page, after capture and after writing.
float ProgressFraction(unsigned step, unsigned pages);

}  // namespace rezirezu::engine
