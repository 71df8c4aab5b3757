/*
 * Tests the on-disk cache of the installed font setup. StoreFontSetup writes the family list and a
 * common face (path and collection index) along with the paths to watch. LoadFontSetup gives that
 * setup back only while nothing it checks has changed: the watched paths, the configuration
 * variable, the program version, the face file, or the cache file's own bytes. Each test builds a
 * fresh CacheFixture in a temporary folder, stores, changes one thing and loads again.
 */
#include "fonts/font_setup_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"

using namespace rezirezu::fonts;
using rezirezu::test::ReadBytes;
using rezirezu::test::TempDir;
using rezirezu::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// An hour ahead, so by default the enumeration start given to Store is later than every folder
// time the fixture creates and the store succeeds.
const auto kLater = std::chrono::system_clock::now() + std::chrono::hours(1);

// A cache over a font folder, a configuration file, a folder that does not
// exist yet and a face file.
struct CacheFixture {
  TempDir dir;
  fs::path cache = dir / "cache" / "installed-fonts";
  fs::path fonts = dir / "fonts";
  fs::path config = dir / "fonts.conf";
  fs::path user_fonts = dir / "user-fonts";
  fs::path face = dir / "fonts" / "face.ttf";
  // The families include a non-ASCII name and one starting with @, and the face sits at collection
  // index 2, so the load test checks all of these survive.
  FontSetup setup{{u"DejaVu Sans", u"宋体", u"@Gadget"}, FaceFile{face.string(), 2}};

  // The user font folder is left uncreated, so making it later is a change the cache must notice.
  CacheFixture() {
    fs::create_directories(fonts);
    WriteBytes(config, "<fontconfig/>");
    WriteBytes(face, "face");
  }
  bool Store(std::chrono::system_clock::time_point from = kLater) const {
    // The missing user folder is still passed as a watched path, so its later creation can be
    // detected.
    return StoreFontSetup(cache, setup, {fonts, config, user_fonts}, from);
  }
};

TEST(FontSetupCache, GivesBackWhatWasKeptWhileNothingChanged) {
  CacheFixture f;
  ASSERT_TRUE(f.Store());
  const std::optional<FontSetup> loaded = LoadFontSetup(f.cache);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->families, f.setup.families);
  ASSERT_TRUE(loaded->common_face.has_value());
  EXPECT_EQ(loaded->common_face->path, f.face.string());
  EXPECT_EQ(loaded->common_face->index, 2);
  // The cache folder is the user's alone.
  EXPECT_EQ(fs::status(f.cache.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(FontSetupCache, AnyChangeOfWhatDecidesTheFamiliesMakesTheCacheStale) {
  const std::vector<std::pair<const char*, std::function<void(const CacheFixture&)>>> changes = {
      {"a font added to a font folder", [](const CacheFixture& f) { WriteBytes(f.fonts / "new.otf", "x"); }},
      {"a font folder made", [](const CacheFixture& f) { fs::create_directory(f.user_fonts); }},
      {"the configuration replaced",
       [](const CacheFixture& f) {
         // Written aside then renamed over, so the configuration path names a new file with the
         // same contents.
         WriteBytes(f.dir / "next.conf", "<fontconfig/>");
         fs::rename(f.dir / "next.conf", f.config);
       }},
      {"the face file removed", [](const CacheFixture& f) { fs::remove(f.face); }},
      {"the cache cut short",
       [](const CacheFixture& f) {
         // Drops the last four bytes; a truncated cache must load as nothing.
         const std::string bytes = ReadBytes(f.cache);
         WriteBytes(f.cache, bytes.substr(0, bytes.size() - 4));
       }},
      {"the cache from another format", [](const CacheFixture& f) { WriteBytes(f.cache, "family X\nend\n"); }},
      {"the cache of another version of the program",
       [](const CacheFixture& f) {
         std::string bytes = ReadBytes(f.cache);
         // Finds the program-version line the store wrote and swaps in another version, leaving
         // every other byte as stored.
         const std::string ours = "\nprogram " REZIREZU_VERSION "\n";
         const std::size_t at = bytes.find(ours);
         ASSERT_NE(at, std::string::npos) << bytes;
         WriteBytes(f.cache, bytes.replace(at, ours.size(), "\nprogram 0.0.0-older\n"));
       }},
      {"the cache removed", [](const CacheFixture& f) { fs::remove(f.cache); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // A fresh fixture per change, so only that one change separates the store from the load.
    CacheFixture f;
    ASSERT_TRUE(f.Store());
    change(f);
    EXPECT_FALSE(LoadFontSetup(f.cache).has_value());
  }
}

TEST(FontSetupCache, AnotherConfigurationVariableMakesTheCacheStale) {
  CacheFixture f;
  // The old value is copied out because the pointer getenv returns may not stay valid after
  // setenv; restoring it lets the last load show the cache valid again.
  const char* before = getenv("FONTCONFIG_FILE");
  const std::string saved = before != nullptr ? before : "";
  ASSERT_TRUE(f.Store());
  setenv("FONTCONFIG_FILE", (f.dir / "other.conf").c_str(), 1);
  EXPECT_FALSE(LoadFontSetup(f.cache).has_value());
  if (before != nullptr) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  EXPECT_TRUE(LoadFontSetup(f.cache).has_value());
}

TEST(FontSetupCache, NothingIsKeptWhenAFolderChangedDuringTheEnumeration) {
  CacheFixture f;
  // The folder's time is now, later than an enumeration that began an hour ago.
  EXPECT_FALSE(f.Store(std::chrono::system_clock::now() - std::chrono::hours(1)));
  // A refused store leaves no cache file behind.
  EXPECT_FALSE(fs::exists(f.cache));
}

TEST(FontSetupCache, NamesThatDoNotFitOneLineAreNotKept) {
  CacheFixture f;
  // A family name with a line break cannot be kept as one line, so the whole store is refused and
  // nothing loads.
  f.setup.families.push_back(u"Two\nLines");
  EXPECT_FALSE(f.Store());
  EXPECT_FALSE(LoadFontSetup(f.cache).has_value());
}

TEST(FontSetupCache, FontconfigsOwnPathsAreWatched) {
  const std::vector<fs::path> watched = FontconfigWatchedPaths();
  // Debian's configuration and font folder, with a folder below it.
  EXPECT_NE(std::find(watched.begin(), watched.end(), fs::path("/etc/fonts/fonts.conf")), watched.end());
  EXPECT_NE(std::find(watched.begin(), watched.end(), fs::path("/etc/fonts/conf.d")), watched.end());
  EXPECT_NE(std::find(watched.begin(), watched.end(), fs::path("/usr/share/fonts")), watched.end());
  EXPECT_TRUE(std::any_of(watched.begin(), watched.end(), [](const fs::path& path) {
    return path.parent_path() == "/usr/share/fonts/truetype";
  }));
}

}  // namespace
