#pragma once
// PDFs for the spreadsheet benchmarks, written as plain PDF text with a
// correct cross-reference table (Helvetica, no embedded fonts).
#include <filesystem>

namespace rezirezu::bench {

// Pages of a 40 x 5 text table over thousands of small filled rectangles.
void WriteDrawnTablePdf(const std::filesystem::path& path, int pages, int rectangles);
// A text document: pages of paragraphs in two columns with headings.
void WriteTextDocumentPdf(const std::filesystem::path& path, int pages);
// Pages of ruled tables: three tables of 14 rows and 6 columns per page,
// each with a header spanning two columns and shaded cells.
void WriteRuledTablesPdf(const std::filesystem::path& path, int pages);
// One landscape page holding a table of 60 rows and 14 columns, no rules.
void WriteWideTablePdf(const std::filesystem::path& path);

}  // namespace rezirezu::bench
