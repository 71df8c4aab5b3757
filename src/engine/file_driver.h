#pragma once
// Helpers of the per-file driver (CConvertEngine::ConvertFile).
#include "capture/text_base.h"
#include "engine/convert_job.h"

namespace rezirezu::engine {

// True when a page's element tree holds no text: no line (or other text
// item) in any column, and no table with a filled cell, directly or inside
// a paragraph.
bool PageHasNoText(const nsPDFData::ElementList& blocks);

// Whether page processing detects tables for this job: not for spreadsheet
// jobs of the data-structure method (their writer finds its own), and not
// for EPUB unless tables become pictures.
bool DetectTablesForJob(const CConvertJob& job);

// The progress of half-step `step` (1-based) of a file of `pages` pages:
// two half-steps per page, after capture and after writing.
float ProgressFraction(unsigned step, unsigned pages);

}  // namespace rezirezu::engine
