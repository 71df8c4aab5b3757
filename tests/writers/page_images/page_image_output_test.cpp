// Page-image output: rendered pages move into the output folder named by
// their position, replacing files of that name; failures are reported.
#include "writers/page_images/page_image_output.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/convert_job.h"
#include "fixtures/temp_dir.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/page_images/page_images_writer.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;

struct PageImageFixture : ::testing::Test {
  PageImageFixture() {
    job.output_format = engine::FORMAT_JPEG;
    job.output_path = output.path();
    job.pages = {2, 4, 6};
  }

  // A page as page processing leaves it: only the rendered file.
  std::unique_ptr<CTextPage> RenderedPage(const std::string& content) {
    auto page = std::make_unique<CTextPage>();
    page->rendered_image_path = renders / ("render" + std::to_string(++renders_made) + ".jpg");
    std::ofstream(page->rendered_image_path, std::ios::binary) << content;
    return page;
  }

  TempDir renders;
  TempDir output;
  TempDir temp;
  engine::CConvertJob job;
  rezirezu::page_images::CPageImagesWriter writer;
  int renders_made = 0;
};

TEST_F(PageImageFixture, PagesAreNamedByPositionAndTheirRenderingsGo) {
  std::ofstream(output / "2.jpeg") << "an older file";
  ASSERT_TRUE(writer.BeginDocument({job, 3, temp.path(), temp / "no-templates", nullptr}));
  std::vector<fs::path> sources;
  for (int position = 1; position <= 3; ++position) {
    std::unique_ptr<CTextPage> page = RenderedPage("page " + std::to_string(position));
    sources.push_back(page->rendered_image_path);
    ASSERT_TRUE(writer.AddPage(*page, position));
    EXPECT_TRUE(page->rendered_image_path.empty());
  }
  EXPECT_TRUE(writer.EndDocument());
  // A file that held a name stays; that page takes the next "(n)" name.
  EXPECT_EQ(ReadText(output / "2.jpeg"), "an older file");
  for (const char* name : {"1.jpeg", "2(1).jpeg", "3.jpeg"}) {
    EXPECT_EQ(ReadText(output / name), std::string("page ") + name[0]) << name;
  }
  for (const fs::path& source : sources) EXPECT_FALSE(fs::exists(source));
  EXPECT_FALSE(fs::exists(output / "4.jpeg"));
  // Page images need nothing in the temporary folder.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(PageImageFixture, APageWithoutARenderingLeavesAGapInTheNumbering) {
  CTextPage unrendered;
  pipeline::Reason failure;
  EXPECT_TRUE(rezirezu::page_images::CopyPageImage(output.path(), 1, unrendered, &failure));
  unrendered.rendered_image_path = renders / "gone.jpg";
  EXPECT_TRUE(rezirezu::page_images::CopyPageImage(output.path(), 1, unrendered, &failure));
  EXPECT_TRUE(fs::is_empty(output.path()));
  EXPECT_TRUE(failure.empty());
}

TEST_F(PageImageFixture, AnOutputThatCannotBeWrittenFailsTheFileAndKeepsTheRendering) {
  job.output_path = output / "missing-folder";
  ASSERT_TRUE(writer.BeginDocument({job, 1, temp.path(), temp / "no-templates", nullptr}));
  std::unique_ptr<CTextPage> page = RenderedPage("page");
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.FailureReason().empty());
  EXPECT_TRUE(fs::exists(page->rendered_image_path));
}

}  // namespace
}  // namespace rezirezu::test::docx
