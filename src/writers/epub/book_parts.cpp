/*
 * Produces the fixed text of the book's non-page files. Most of the output is literal markup; only
 * the book id, title and numbers go through XmlWriter's value, text and number writers.
 * PackageDocumentXml builds the manifest and spine from PackageContents, so its counts and picture
 * numbers must match the files actually present in the package.
 */
#include "writers/epub/book_parts.h"

#include "writers/common/xml_writer.h"

namespace rezirezu::epub {

namespace {

using writers::XmlWriter;

}  // namespace

// Returned without a line feed, because the file must hold exactly this text.
std::string_view MimetypeText() { return "application/epub+zip"; }

std::string ContainerXml() {
  std::string out;
  XmlWriter xml(out);
  xml.Markup(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
      "\t<rootfiles>\n"
      "\t\t<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
      "\t</rootfiles>\n"
      "</container>");
  return out;
}

std::string NavigationMapXml(std::u16string_view title, std::string_view book_id) {
  std::string out;
  XmlWriter xml(out);
  xml.Markup(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\"\n"
      "\t\"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n"
      "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n"
      "\t<head>\n"
      "\t\t<meta name=\"dtb:uid\" content=\"urn:uuid:");
  // The id sits inside a quoted content attribute, so it is written as an attribute value.
  xml.AttributeValue(book_id);
  xml.Markup(
      "\" />\n"
      "\t\t<meta name=\"dtb:depth\" content=\"0\" />\n"
      "\t\t<meta name=\"dtb:totalPageCount\" content=\"0\" />\n"
      "\t\t<meta name=\"dtb:maxPageNumber\" content=\"0\" />\n"
      "\t</head>\n"
      "<docTitle>\n"
      "\t<text>");
  // The title is written as element text inside docTitle.
  xml.Text(title);
  xml.Markup(
      "</text>\n"
      "</docTitle>\n"
      "<navMap>\n"
      "<navPoint id=\"navPoint-1\" playOrder=\"1\">\n"
      "\t<navLabel>\n"
      "\t\t<text>begin</text>\n"
      "\t</navLabel>\n"
      "\t<content src=\"Text/1.html\" />\n"
      "</navPoint>\n"
      "</navMap>\n"
      "</ncx>");
  return out;
}

std::string PackageDocumentXml(const PackageContents& contents) {
  std::string out;
  XmlWriter xml(out);
  xml.Markup(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<package version=\"2.0\" unique-identifier=\"BookId\" xmlns=\"http://www.idpf.org/2007/opf\">\n"
      "\t<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\">\n"
      "\t\t<dc:identifier opf:scheme=\"UUID\" id=\"BookId\">urn:uuid:");
  // Here the id is element text; its id="BookId" is what unique-identifier above refers to.
  xml.Text(contents.book_id);
  xml.Markup(
      "</dc:identifier>\n"
      "\t\t<dc:language>en</dc:language>\n"
      "\t\t<dc:title>");
  xml.Text(contents.title);
  xml.Markup("</dc:title>\n");
  // Naming a cover that is not in the book makes the package invalid.
  if (contents.has_cover) xml.Markup("\t\t<meta name=\"cover\" content=\"cover.jpg\" />");
  xml.Markup(
      "\t\t<meta name=\"generator-version\" content=\"5.2.0\" />\n"
      "\t\t<dc:date opf:event=\"modification\" xmlns:opf=\"http://www.idpf.org/2007/opf\">2016-12-09</dc:date>\n"
      "\t</metadata>\n"
      "\t<manifest>\n"
      "\t\t<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n");
  for (int i = 1; i <= contents.document_count; ++i) {
    // Item ids take an "x" prefix because an XML id cannot start with a digit; the ".html" and
    // ".jpg" endings keep document 3 and picture 3 apart.
    xml.Markup("\t\t<item id=\"x");
    xml.Number(i);
    xml.Markup(".html\" href=\"Text/");
    xml.Number(i);
    xml.Markup(".html\" media-type=\"application/xhtml+xml\"/>\n");
  }
  for (int picture : contents.pictures) {
    xml.Markup("\t\t<item id=\"x");
    xml.Number(picture);
    xml.Markup(".jpg\" href=\"Images/");
    xml.Number(picture);
    xml.Markup(".jpg\" media-type=\"image/jpeg\"/>\n");
  }
  if (contents.has_cover) {
    xml.Markup("\t\t<item id=\"cover.jpg\" href=\"Images/cover.jpg\" media-type=\"image/jpeg\"/>");
  }
  xml.Markup(
      "\t</manifest>\n"
      "\t<spine toc=\"ncx\">\n");
  // The spine lists the documents in number order, which is the reading order.
  for (int i = 1; i <= contents.document_count; ++i) {
    xml.Markup("\t\t<itemref idref=\"x");
    xml.Number(i);
    xml.Markup(".html\"/>\n");
  }
  // An empty guide is not allowed; the book has no guide entries.
  xml.Markup(
      "\t</spine>\n"
      "</package>");
  return out;
}

}  // namespace rezirezu::epub
