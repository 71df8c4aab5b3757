// The document of one file: its tables hold each font and colour once, it
// is assembled in the file's order, and it reaches disk whole or not at all.
#include "writers/rtf/rtf_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/private_temp_dir.h"
#include "fixtures/temp_dir.h"
#include "writers/common/output_commit.h"

namespace rezirezu::rtf {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Reads the whole file as bytes. A file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Without the style sheet and with no colour registered, only the empty font table sits between
// the header and the closing settings.
TEST(RtfDocument, AnEmptyDocumentHasABlankFontTableAndNoColourTable) {
  CRtfDocument document("out.rtf");
  EXPECT_EQ(document.Assemble(false),
            "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl }\\jexpand\\dntblnsbdb\\viewkind1 }");
}

// Fonts get indexes in order of first registration, starting at 0, and a repeated name returns its
// existing index.
TEST(RtfDocument, RegistersEachFontAndColourOnce) {
  CRtfDocument document("out.rtf");
  EXPECT_EQ(document.RegisterFont(u"Arial"), 0);
  EXPECT_EQ(document.RegisterFont(u"Times New Roman"), 1);
  EXPECT_EQ(document.RegisterFont(u"Arial"), 0);
  EXPECT_EQ(document.RegisterFont(u"arial"), 2);  // names compare exactly

  EXPECT_EQ(document.RegisterColor({255, 0, 0}), 0);
  EXPECT_EQ(document.RegisterColor({0, 0, 0}), 1);
  // 0.5 is a different key from 0, yet both print as 0. The assembled table therefore holds two
  // identical black entries.
  EXPECT_EQ(document.RegisterColor({0.5, 0, 0}), 2);  // differs below one unit
  EXPECT_EQ(document.RegisterColor({255, 0, 0, 255}), 0);  // alpha is no part of it

  document.AppendSettings("\\paperw100");
  document.AppendBody("text");
  // The colour table opens with an empty entry before colour 0. Settings follow \viewkind1
  // directly, and the body follows after a space, before the final brace.
  EXPECT_EQ(document.Assemble(true),
            "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}"
            "{\\f1\\fnil\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset0 arial;}}"
            "{\\stylesheet{\\sqformat\\spriority1 Normal}"
            "{\\s1\\sbasedon0\\sqformat\\spriority1 Body Text}"
            "{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}"
            "{\\s3\\sbasedon0\\sqformat\\spriority1 Table Paragraph}}"
            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}"
            "\\jexpand\\dntblnsbdb\\viewkind1\\paperw100 text}");
}

TEST(RtfDocument, ColourEntriesStayWithinOneByte) {
  // Components are clamped to 0..255 and then truncated. For example, 127.5 gives 127, 382.5 and
  // 1e300 give 255, -1 and NaN give 0, and 254.9 gives 254.
  EXPECT_EQ(ColorEntryText(127.5, 382.5, -1), "\\red127\\green255\\blue0;");
  EXPECT_EQ(ColorEntryText(std::nan(""), 1e300, 254.9), "\\red0\\green255\\blue254;");
  CRtfDocument document("out.rtf");
  // The NaN colour and both zeros end up sharing a single entry in all.
  EXPECT_EQ(document.RegisterColor({std::nan(""), 0, 0}),
            document.RegisterColor({std::nan(""), 0, 0}));
  EXPECT_EQ(document.RegisterColor({-0.0, 0, 0}), document.RegisterColor({0, 0, 0}));
  EXPECT_EQ(document.Colours().size(), 1u);
}

TEST(RtfDocument, FontNamesAreEscaped) {
  CRtfDocument document("out.rtf");
  document.RegisterFont(u"\u5B8B\u4F53");
  document.RegisterFont(u"Bad}Name;");
  EXPECT_EQ(document.Assemble(false),
            "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl {\\f0\\fnil\\fcharset0 \\u23435?\\u20307?;}"
            "{\\f1\\fnil\\fcharset0 Bad\\}Name;}}\\jexpand\\dntblnsbdb\\viewkind1 }");
}

TEST(RtfDocument, SaveWritesTheOutputWholeAndLeavesNothingElse) {
  TempDir dir;
  // The name holds non-ASCII characters in UTF-8. After the save the folder holds only the output,
  // readable by its owner.
  const fs::path output = dir / "Stra\u00DFe \xE4\xB8\xAD.rtf";
  CRtfDocument document(output);
  document.AppendBody("x");
  const RtfSaveResult result = document.Save(true);
  ASSERT_TRUE(result.saved);
  EXPECT_EQ(result.written, output);
  EXPECT_EQ(ReadFile(output), document.Assemble(true));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);

  struct stat info {};
  ASSERT_EQ(::stat(output.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IRUSR, 0u);
}

// A file that appeared under the output's name is the user's: it stays as
// it was and the document takes the next free numbered name.
TEST(RtfDocument, SaveNeverReplacesAFileUnderTheOutputName) {
  TempDir dir;
  // With report.doc and report(1).doc already taken, the next free name is report(2).doc, and
  // result.written reports it.
  for (const char* taken : {"report.doc", "report(1).doc"}) {
    std::ofstream old(dir / taken, std::ios::binary);
    old << "an older file";
  }
  CRtfDocument document(dir / "report.doc");
  const RtfSaveResult result = document.Save(false);
  ASSERT_TRUE(result.saved);
  EXPECT_EQ(result.written, dir / "report(2).doc");
  EXPECT_EQ(ReadFile(dir / "report.doc"), "an older file");
  EXPECT_EQ(ReadFile(dir / "report(1).doc"), "an older file");
  EXPECT_EQ(ReadFile(dir / "report(2).doc"), document.Assemble(false));
}

// Files in the process's private temporary folder whose names start so.
std::vector<fs::path> BodySpools() {
  std::vector<fs::path> spools;
  for (const auto& entry : fs::directory_iterator(base::ProcessTempDir().path())) {
    if (entry.path().filename().string().rfind("rtf-body", 0) == 0) spools.push_back(entry.path());
  }
  return spools;
}

TEST(RtfDocument, ALongBodyIsSpooledToTheTemporaryFolderAndJoinedBehindTheTables) {
  TempDir dir;
  std::string body;
  {
    CRtfDocument document(dir / "long.rtf");
    // Pieces small and large, so that some are gathered and some go at once.
    for (int i = 0; i < 300; ++i) {
      // Every seventh piece (43 of the 300, i = 0, 7, up to 294) is 70000 letters long; the rest
      // are 900. The body passes three megabytes, and a single spool file holds no more than it.
      const std::string piece = "\\par " + std::to_string(i) + std::string(i % 7 == 0 ? 70000 : 900, 'a');
      document.AppendBody(piece);
      body += piece;
    }
    // Registered after the body began: the tables still come first.
    document.RegisterFont(u"Arial");
    document.RegisterColor({1, 2, 3, 255});
    ASSERT_EQ(BodySpools().size(), 1u);
    EXPECT_LT(fs::file_size(BodySpools().front()), body.size() + 1);
    const RtfSaveResult result = document.Save(false);
    ASSERT_TRUE(result.saved);
    const std::string file = ReadFile(dir / "long.rtf");
    EXPECT_EQ(file, document.Assemble(false));
    // The font and colour registered after the body began still appear in the tables ahead of it.
    // There is no style sheet, because Save was called with false.
    EXPECT_EQ(file.rfind("{\\rtf1\\ansi\\ansicpg936 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}}"
                         "{\\colortbl ;\\red1\\green2\\blue3;}",
                         0),
              0u);
    // The file ends with exactly the body followed by the closing brace.
    EXPECT_EQ(file.substr(file.size() - body.size() - 1), body + "}");
  }
  // A finished or abandoned document leaves no spool behind.
  EXPECT_TRUE(BodySpools().empty());
}

TEST(RtfDocument, AFullTemporaryFolderFailsTheSaveSayingSo) {
  TempDir dir;
  CRtfDocument document(dir / "out.rtf");
  // The hook fails the writing stage with "no space" while the long body is spooled. It is cleared
  // before Save, so the failure Save reports comes from that spooling. Its path is therefore the
  // temporary folder, not the output's.
  writers::SetCommitStageHook([](writers::CommitStage stage) {
    return stage == writers::CommitStage::kWriting
               ? std::make_error_code(std::errc::no_space_on_device)
               : std::error_code();
  });
  document.AppendBody(std::string(200000, 'b'));
  writers::SetCommitStageHook(nullptr);
  const RtfSaveResult result = document.Save(true);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.failure.kind, pipeline::ReasonKind::kOutputNoSpace);
  EXPECT_EQ(result.failure.path, base::ProcessTempDir().path());
  // Neither the output folder nor the temporary folder keeps any file.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_TRUE(BodySpools().empty());
}

TEST(RtfDocument, SaveIntoAMissingFolderFailsWithAReason) {
  TempDir dir;
  // The missing folder must not be created by the failed save.
  CRtfDocument document(dir / "missing" / "out.rtf");
  const RtfSaveResult result = document.Save(true);
  EXPECT_FALSE(result.saved);
  EXPECT_FALSE(result.failure.empty());
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace rezirezu::rtf
