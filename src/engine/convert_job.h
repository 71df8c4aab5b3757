#pragma once
// The record of one PDF file to convert, and the codes it carries.
//
// The main window builds one job per document entry and hands it to the
// engine; the worker converts a copy of it. Passwords travel in the job, so
// nothing may print or log a whole job.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/output_format.h"

namespace rezirezu::engine {

// The format and layout codes belong to page processing, which plans a
// page's steps by them; jobs and writers use them under these names.
using pipeline::LayoutMode;
using pipeline::OutputFormat;
using enum pipeline::LayoutMode;
using enum pipeline::OutputFormat;

// How spreadsheet outputs find tables. Every value other than
// TABLE_DETECT_BORDERS selects the data-structure writer.
enum TableDetectMethod : int32_t {
  TABLE_DETECT_BORDERS = 1,
  TABLE_DETECT_DATA = 2,
};

// True for the formats whose output is a folder of files, not one file.
bool IsFolderOutput(OutputFormat format);

struct EpubOptions {
  bool blank_line_between_paragraphs = true;
  bool keep_images = true;
  bool tables_as_images = true;
};

struct ExcelOptions {
  bool one_sheet = false;        // one sheet for the whole document, else one per page
  bool keep_formatting = false;  // keep the PDF's formatting
  bool table_areas_only = false;
  bool spare = false;            // handed on to the writers with the others
};

struct CConvertJob {
  std::filesystem::path source_path;
  // The output file; for FORMAT_CSV and FORMAT_JPEG the output folder,
  // which exists before the job is submitted.
  std::filesystem::path output_path;
  std::u16string title;        // the PDF's file name without its extension
  std::u16string sheet_label;  // left empty by the job builder
  std::vector<int32_t> pages;  // 1-based, in conversion order
  // UTF-8; the first non-empty one is offered to the document.
  std::string first_password;
  std::string second_password;
  OutputFormat output_format = FORMAT_DOCX;
  LayoutMode layout_mode = LAYOUT_FLOW;
  EpubOptions epub;
  int32_t image_resolution = 96;  // page images, dots per inch; used when > 0
  int32_t list_number = 0;        // 1-based row of the entry; reports carry it
  TableDetectMethod table_detect_method = TABLE_DETECT_DATA;
  ExcelOptions excel;
  bool show_page_number = false;  // plain-text output
  bool grid_by_data_structure = false;
  bool grid_by_individual_data = false;
  bool ocr = false;
  std::string ocr_language = "eng";  // one of the OCR language codes
  bool auto_table_detection = true;
};

}  // namespace rezirezu::engine
