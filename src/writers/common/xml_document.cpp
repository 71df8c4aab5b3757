/*
 * Wraps a pugixml document for reading and writing XML parts. CXmlDocument holds the document
 * through a shared pointer and hands out CXmlNode and CXmlNodes values that pair that pointer with
 * pugi nodes. Open parses a file and remembers its path for Save, while Create starts a new
 * document with a version declaration and a root element. Child lookup matches the local name with
 * any prefix cut off, and only element children are listed. Text comes from pugixml as UTF-8 and
 * is converted to UTF-16, and back again on writing.
 */
#include "writers/common/xml_document.h"

#include <fstream>

#include "base/utf.h"

namespace rezirezu::writers {

using namespace rezirezu::base;

namespace fs = std::filesystem;

namespace {

// Declarations and processing instructions are kept so that a loaded file
// saves as it came. No parse_doctype: the DTD is skipped, never read, and
// pugixml expands no entity beyond the predefined ones in any mode.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi;
// A tab is written for each nesting level on save, because format_default indents.
constexpr const char* kIndent = "\t";
constexpr const char* kRootName = "root";

std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  // The part after the last colon is kept, so "w:t" gives "t" and "t" stays "t".
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Walks the subtree without recursion: a hostile file can nest elements
// far deeper than the stack would allow.
void AppendText(const pugi::xml_node& top, std::string& out) {
  pugi::xml_node node = top.first_child();
  // The walk is depth-first in document order, so the text of nested elements is appended as it
  // appears: <a>x<b>y</b>z</a> gives "xyz".
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      out += node.value();
    }
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != top && !node.next_sibling()) node = node.parent();
    if (!node || node == top) break;
    node = node.next_sibling();
  }
}

}  // namespace

bool CXmlNode::GetText(std::u16string& text) const {
  if (!node_) return false;
  std::string utf8;
  // A text node gives its own value, and an element gathers all text below it. Any other node,
  // such as a comment, yields an empty text but still returns true.
  if (node_.type() == pugi::node_pcdata || node_.type() == pugi::node_cdata) {
    utf8 = node_.value();
  } else {
    AppendText(node_, utf8);
  }
  text = base::Utf8ToUtf16(utf8);
  return true;
}

bool CXmlNode::SetValue(std::u16string_view text) {
  if (!node_ || node_.type() != pugi::node_element) return false;
  while (node_.first_child()) node_.remove_child(node_.first_child());
  if (text.empty()) return true;
  pugi::xml_node data = node_.append_child(pugi::node_pcdata);
  return data && data.set_value(base::Utf16ToUtf8(text).c_str());
}

std::u16string CXmlNode::GetValue() const {
  std::u16string text;
  GetText(text);
  return text;
}

std::u16string CXmlNode::GetValue(std::u16string_view default_value) {
  std::u16string text = GetValue();
  // The default is written only into an existing node whose text is empty, so a later read finds
  // it there; the const GetValue changes nothing.
  if (text.empty() && node_) {
    SetValue(default_value);
    text = default_value;
  }
  return text;
}

CXmlNode CXmlNode::GetChild(std::u16string_view name, bool create) {
  if (!node_) return {};
  // The wanted name is compared whole against the child's local name, so asking for "w:t" never
  // matches, since the prefix is cut only from the child's name.
  const std::string wanted = base::Utf16ToUtf8(name);
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == wanted) {
      return CXmlNode(document_, child);
    }
  }
  return create ? NewChild(name) : CXmlNode();
}

CXmlNode CXmlNode::NewChild(std::u16string_view name) {
  if (!node_ || name.empty()) return {};
  // Children are added only under elements or under the document node itself.
  if (node_.type() != pugi::node_element && node_.type() != pugi::node_document) return {};
  pugi::xml_node child = node_.append_child(base::Utf16ToUtf8(name).c_str());
  return child ? CXmlNode(document_, child) : CXmlNode();
}

bool CXmlNode::HasChildren() const {
  if (!node_) return false;
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) return true;
  }
  return false;
}

CXmlNodes CXmlNode::GetChildren() const {
  if (!node_) return {};
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) children.push_back(child);
  }
  return CXmlNodes(document_, std::move(children));
}

// -1 tells an invalid list apart from a valid list with no items.
int CXmlNodes::GetCount() const { return valid_ ? static_cast<int>(nodes_.size()) : -1; }

CXmlNode CXmlNodes::GetItem(int index) const {
  if (!valid_ || index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) return {};
  return CXmlNode(document_, nodes_[static_cast<std::size_t>(index)]);
}

void CXmlDocument::CreateDom() {
  document_ = std::make_shared<pugi::xml_document>();
  path_.clear();
}

CXmlNode CXmlDocument::CreateRootElement() {
  if (!document_) return {};
  pugi::xml_node root = document_->append_child(kRootName);
  return root ? CXmlNode(document_, root) : CXmlNode();
}

bool CXmlDocument::Open(const fs::path& path) {
  // A missing or unreadable file is found before any document is made.
  if (path.empty() || !std::ifstream(path, std::ios::binary).is_open()) return false;
  CreateDom();
  path_ = path;
  // path_ is set before parsing, and it stays after a parse failure while the document is dropped,
  // so a later Save() finds no document and fails.
  const pugi::xml_parse_result result = document_->load_file(path.c_str(), kParseOptions);
  if (!result) {
    document_.reset();
    return false;
  }
  return true;
}

bool CXmlDocument::Create() {
  CreateDom();
  pugi::xml_node declaration = document_->append_child(pugi::node_declaration);
  // If the declaration cannot be made or given its version, Create fails and leaves the new
  // document without a root.
  if (!declaration || !declaration.append_attribute("version").set_value("1.0")) return false;
  return !CreateRootElement().IsEmpty();
}

CXmlNode CXmlDocument::GetRoot() const {
  if (!document_) return {};
  pugi::xml_node root = document_->document_element();
  return root ? CXmlNode(document_, root) : CXmlNode();
}

bool CXmlDocument::Save() {
  if (path_.empty()) return false;
  // The path is copied so that Save(path) never takes a reference to the member it assigns.
  const fs::path path = path_;
  return Save(path);
}

bool CXmlDocument::Save(const fs::path& path) {
  if (!document_ || path.empty()) return false;
  if (!document_->save_file(path.c_str(), kIndent, pugi::format_default, pugi::encoding_utf8)) {
    return false;
  }
  // Only a successful save makes this the path a later Save() uses; a failed save keeps the old
  // path.
  path_ = path;
  return true;
}

}  // namespace rezirezu::writers
