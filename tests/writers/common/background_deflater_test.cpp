// Deflating entries on a thread of their own: every entry comes back in
// the order given, deflated as a ZIP reader inflates it, and a package
// that is dropped meanwhile drops them all.
#include "writers/common/background_deflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rezirezu {
namespace {

using writers::BackgroundDeflater;

// Inflates a raw deflate stream (as a ZIP entry holds it).
std::vector<uint8_t> Inflate(const std::string& data, std::size_t size) {
  std::vector<uint8_t> out(size + 1);
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

std::vector<uint8_t> Bytes(std::size_t size, unsigned seed) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? seed >> 16 : i % 13);
  }
  return bytes;
}

TEST(BackgroundDeflater, EntriesComeBackInOrderAndInflateToTheirBytes) {
  BackgroundDeflater deflater;
  // Two rounds: the thread serves the next package after a Finish.
  for (int round = 0; round < 2; ++round) {
    const std::vector<std::vector<uint8_t>> inputs = {Bytes(0, 1), Bytes(300, 2),
                                                      Bytes(200000, 3), Bytes(5000, 4)};
    // The third is only kept, for the archive to deflate.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      ASSERT_TRUE(deflater.Add("word/media/image/" + std::to_string(i) + ".png", inputs[i], i != 2));
    }
    const std::vector<BackgroundDeflater::Entry> entries = deflater.Finish();
    ASSERT_EQ(entries.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      SCOPED_TRACE(i);
      const BackgroundDeflater::Entry& entry = entries[i];
      EXPECT_EQ(entry.name, "word/media/image/" + std::to_string(i) + ".png");
      if (i == 2) {
        EXPECT_FALSE(entry.is_deflated);
        EXPECT_EQ(entry.bytes, inputs[i]);
        continue;
      }
      ASSERT_TRUE(entry.is_deflated);
      EXPECT_EQ(entry.deflated.size, inputs[i].size());
      EXPECT_EQ(entry.deflated.crc, crc32(0, inputs[i].data(), static_cast<uInt>(inputs[i].size())));
      EXPECT_EQ(Inflate(entry.deflated.data, inputs[i].size()), inputs[i]);
    }
    EXPECT_TRUE(deflater.Finish().empty());
  }
}

TEST(BackgroundDeflater, ClearingDropsEverythingQueued) {
  BackgroundDeflater deflater;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(deflater.Add(std::to_string(i), Bytes(100000, i)));
  deflater.Clear();
  EXPECT_TRUE(deflater.Finish().empty());
  ASSERT_TRUE(deflater.Add("after", Bytes(10, 9)));
  EXPECT_EQ(deflater.Finish().size(), 1u);
}

}  // namespace
}  // namespace rezirezu
