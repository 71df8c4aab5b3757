#pragma once
// The page-image output: every rendered page moves into the output folder
// as "<position>.jpeg", numbered by its position among the selected pages.
#include <filesystem>
#include <string>

#include "model/text_page.h"
#include "pipeline/reason.h"

namespace rezirezu::page_images {

// Copies the page's rendered JPEG to output_folder/<page_position>.jpeg
// through the output commit (never over a file of that name: the next
// "(n)" name then), with the usual output mode, then deletes the rendering (and clears
// the page's path to it). A page without a rendering writes nothing, so
// its position is missing from the folder: true. False, with *failure set
// for the user, when the copy cannot be made; the rendering is then left
// for the page to delete.
bool CopyPageImage(const std::filesystem::path& output_folder, int page_position,
                   nsPDFData::CTextPage& page, pipeline::Reason* failure);

}  // namespace rezirezu::page_images
