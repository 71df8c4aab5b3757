#pragma once
// The pictures and links of a Word document, and its relationship part.
//
// rId1 to rId6 name the fixed parts (styles, settings, web settings,
// footnotes, endnotes, theme); the entry at index i of the list has the id
// "rId" + (i + 7). A writer computes an entry's id from the list's size just
// before it appends the entry, so ids never change while a document grows.
#include <cstdint>
#include <string>
#include <vector>

namespace rezirezu::docx {

enum DocxRelationshipKind : int32_t {
  DOCX_REL_IMAGE = 0,  // a picture part, media/image/<id>.jpeg
  DOCX_REL_URL = 1,    // an external web link
  DOCX_REL_MAIL = 2,   // an e-mail address
};

struct CDocxRelationship {
  int32_t kind = DOCX_REL_IMAGE;
  // The link target as the run writer found it; "image" for pictures.
  std::u16string target;
};

using DocxRelationshipList = std::vector<CDocxRelationship>;

// The id number of the list's first entry.
constexpr int kFirstListedRelationship = 7;

// The id number the next appended entry gets.
int NextRelationshipNumber(const DocxRelationshipList& list);

// The whole word/_rels/document.xml.rels part. Link targets are escaped for
// an attribute. E-mail targets get "mailto:" in front unless they carry it;
// with prefix_web_targets (recognised documents) web targets likewise get
// "http://".
std::string RelationshipPartXml(const DocxRelationshipList& list, bool prefix_web_targets);

}  // namespace rezirezu::docx
