#pragma once
// The family of a page's East Asian runs: after word building every run the
// font mapper recorded gets a fallback family that covers it (one family for
// all of them when one covers all), and the choice then goes to every word
// of the page set in the same PDF font.
//
// Per page: CFontMapper::ResetPageCoverage, word building with run recording
// on, AssignCjkRunFonts, UnifyWordFonts (when the page has font records),
// ResetPageCoverage again.
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_mapper.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace rezirezu::pdf {

using CjkRunList = std::vector<std::unique_ptr<fonts::CjkRunCoverage>>;

// Gives the mapper's recorded runs their families; nothing when none was
// recorded. The page coverage flags are tested in the order SimSun,
// Microsoft JhengHei, MS Gothic, the Korean family, Arial Unicode MS; when
// none covers every run, each run gets its own (AssignRunFallbackFonts).
void AssignCjkRunFonts(const fonts::CFontMapper& mapper, nsPDFData::CTextPage& page);

// Every run takes `family` as its written and substitute name; the page
// records each run's font.
void ApplyFamilyToRuns(const CjkRunList& runs, const std::u16string& family,
                       nsPDFData::CTextPage& page);

// Each run keeps `chosen` when that family covers it, else takes the first
// family that does (SimSun, JhengHei, MS Gothic, Korean, Arial Unicode MS),
// SimSun when none does.
void AssignRunFallbackFonts(nsPDFData::CTextPage& page, const CjkRunList& runs,
                            const fonts::CFontMapper& mapper, const std::u16string& chosen);

// Records the word's four names unless a record with its stripped name is
// there already (the first one added stays).
void AddFontRecord(nsPDFData::CTextPage& page, const nsPDFData::CTextWord& word);

// Words of the block tree (not the floating items) whose stripped name has a
// record take the record's first three names when its family differs.
void UnifyWordFonts(nsPDFData::CTextPage& page);

}  // namespace rezirezu::pdf
