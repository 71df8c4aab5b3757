#pragma once
// What a reader checks first in an unpacked .pptx: every XML part is
// well-formed, every internal relationship names a part that exists, and
// every part has a content type.
#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures/file_bytes.h"

namespace rezirezu::test::pptx {

// The problems found in the unpacked package folder; empty when none.
inline std::vector<std::string> PackageProblems(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  std::set<std::string> parts;  // "/ppt/slides/slide1.xml"
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = "/" + fs::relative(entry.path(), folder).generic_string();
    parts.insert(name);
    const std::string extension = entry.path().extension().string();
    if (extension == ".xml" || extension == ".rels") {
      pugi::xml_document document;
      if (!document.load_file(entry.path().c_str())) problems.push_back(name + ": not well-formed");
    }
  }

  pugi::xml_document types;
  types.load_file((folder / "[Content_Types].xml").c_str());
  std::set<std::string> defaults;
  std::set<std::string> overrides;
  for (pugi::xml_node node : types.child("Types").children()) {
    if (std::string(node.name()) == "Default") defaults.insert(node.attribute("Extension").value());
    if (std::string(node.name()) == "Override") {
      const std::string part = node.attribute("PartName").value();
      overrides.insert(part);
      if (!parts.count(part)) problems.push_back("content type for a missing part " + part);
    }
  }
  for (const std::string& part : parts) {
    if (part == "/[Content_Types].xml") continue;
    // By the text after the last dot, so "/_rels/.rels" counts as rels.
    const std::string file = fs::path(part).filename().string();
    const std::size_t dot = file.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    if (!overrides.count(part) && !defaults.count(extension)) {
      problems.push_back("no content type for " + part);
    }
  }

  for (const std::string& part : parts) {
    if (!part.ends_with(".rels")) continue;
    // a/_rels/b.xml.rels describes a/b.xml; targets are relative to a/.
    const fs::path base = fs::path(part).parent_path().parent_path();
    pugi::xml_document rels;
    rels.load_file((folder / part.substr(1)).c_str());
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
      if (std::string(r.attribute("TargetMode").value()) == "External") continue;
      const std::string target =
          (base / r.attribute("Target").value()).lexically_normal().generic_string();
      if (!parts.count(target)) problems.push_back(part + ": missing target " + target);
    }
  }
  return problems;
}

}  // namespace rezirezu::test::pptx
