// A whole buffer to a file, and a full disk said as such.
#include "base/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::base {
namespace {

TEST(WriteAll, WritesEveryByteAndSaysWhenTheDiskIsFull) {
  test::TempDir dir;
  const std::string bytes(3 << 20, 'x');  // more than one write may take
  const int fd = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(WriteAll(fd, bytes));
  ::close(fd);
  EXPECT_EQ(test::ReadBytes(dir / "out").size(), bytes.size());

  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(WriteAll(full, bytes), std::errc::no_space_on_device);
  ::close(full);
}

}  // namespace
}  // namespace rezirezu::base
