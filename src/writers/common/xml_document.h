#pragma once
// A small XML document: load a file, walk child elements by local name,
// read and write element text, save. The area-template files and the update
// manifest use it.
//
// Files come from outside (templates users exchange, a manifest fetched
// over the network), so the document reads no DTD, resolves no entity other
// than the five predefined ones and character references, and runs nothing:
// an external entity in a file stays unexpanded text.
//
// CXmlNode and CXmlNodes are handles: cheap to copy, and each keeps its
// document alive, so a handle stays valid after the CXmlDocument that gave
// it is gone. An empty handle stands for "no such node"; every operation on
// it fails quietly (false, -1, an empty text or another empty handle).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace rezirezu::writers {

class CXmlNodes;

class CXmlNode {
 public:
  CXmlNode() = default;  // an empty handle

  bool IsEmpty() const { return !node_; }
  explicit operator bool() const { return !IsEmpty(); }

  // The text of the node and all its descendants, joined in document order.
  bool GetText(std::u16string& text) const;
  // Replaces everything inside the node by the text.
  bool SetValue(std::u16string_view text);
  // The node's text. With a default: when the text is empty, the default is
  // written into the node and returned.
  std::u16string GetValue() const;
  std::u16string GetValue(std::u16string_view default_value);

  // The first child element whose local name (the part after any prefix)
  // equals the name. When there is none and create is set, a new element of
  // that name is appended and returned; otherwise the handle is empty.
  CXmlNode GetChild(std::u16string_view name, bool create);
  // Appends a new element as the last child. An empty name gives an empty
  // handle.
  CXmlNode NewChild(std::u16string_view name);

  bool HasChildren() const;  // any child element
  CXmlNodes GetChildren() const;  // the child elements, in order

 private:
  friend class CXmlDocument;
  friend class CXmlNodes;
  CXmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
      : document_(std::move(document)), node_(node) {}

  std::shared_ptr<pugi::xml_document> document_;  // keeps node_ alive
  pugi::xml_node node_;
};

class CXmlNodes {
 public:
  CXmlNodes() = default;  // an empty handle

  int GetCount() const;  // -1 for an empty handle
  CXmlNode GetItem(int index) const;  // empty when the index is out of range

 private:
  friend class CXmlNode;
  CXmlNodes(std::shared_ptr<pugi::xml_document> document, std::vector<pugi::xml_node> nodes)
      : document_(std::move(document)), nodes_(std::move(nodes)), valid_(true) {}

  std::shared_ptr<pugi::xml_document> document_;
  std::vector<pugi::xml_node> nodes_;
  bool valid_ = false;
};

class CXmlDocument {
 public:
  CXmlDocument() = default;

  // Loads the file. False when it cannot be opened for reading or is not
  // well-formed XML; the document is then empty. The path is kept for Save.
  bool Open(const std::filesystem::path& path);
  // A new document: the declaration version="1.0" and an empty element
  // "root". The stored path becomes empty.
  bool Create();
  // The document element; empty when there is none.
  CXmlNode GetRoot() const;
  // Saves to the path Open used or the last Save stored; false when there
  // is none (after Create) or no document.
  bool Save();
  // Saves to the path and, on success, stores it.
  bool Save(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }

 private:
  // Starts an empty document, dropping any earlier one (handles to it keep
  // it alive for themselves).
  void CreateDom();
  // Appends the element "root" to the document.
  CXmlNode CreateRootElement();

  std::shared_ptr<pugi::xml_document> document_;
  std::filesystem::path path_;
};

}  // namespace rezirezu::writers
