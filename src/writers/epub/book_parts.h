#pragma once
// The exact text of the files a book holds besides its pages: the container
// file, the navigation map and the package document.
#include <string>
#include <string_view>
#include <vector>

namespace rezirezu::epub {

// What the package document lists.
struct PackageContents {
  std::u16string title;
  std::string book_id;       // 36 characters, see NewBookId
  int document_count = 1;    // Text/1.html .. Text/{n}.html
  std::vector<int> pictures;  // numbers of Images/{n}.jpg, ascending
  bool has_cover = false;    // Images/cover.jpg
};

// The mimetype file: "application/epub+zip", no line feed.
std::string_view MimetypeText();

// META-INF/container.xml, naming OEBPS/content.opf.
std::string ContainerXml();

// OEBPS/toc.ncx: one entry, "begin", pointing at Text/1.html.
std::string NavigationMapXml(std::u16string_view title, std::string_view book_id);

// OEBPS/content.opf.
std::string PackageDocumentXml(const PackageContents& contents);

}  // namespace rezirezu::epub
