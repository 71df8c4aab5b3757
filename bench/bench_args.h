#pragma once
// Command-line pieces shared by the bench commands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/convert_job.h"

namespace rezirezu::bench {

// Exit statuses, fixed: scripts outside the test suite read them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// Ended by a signal (after cleaning up): 128 + its number, as a shell reports it.
inline constexpr int kExitSignalBase = 128;

// docx doc rtf pptx xlsx csv epub txt jpeg.
std::optional<engine::OutputFormat> ParseFormat(std::string_view name);
// nld eng fra deu ita pol por rus spa swe.
bool IsOcrLanguage(std::string_view code);

struct PageRange {
  int32_t first = 1;
  int32_t last = 1;
};

// "1,3-5,19": numbers and ranges a-b with 1 <= a <= b. False on anything
// else (empty items, zero, a > b, numbers beyond 32 bits).
bool ParsePageList(std::string_view text, std::vector<PageRange>* ranges);

// The pages of a file in the order given; pages above the file's count are
// dropped. No ranges means every page.
std::vector<int32_t> ExpandPages(const std::vector<PageRange>& ranges, int32_t page_count);

// A positive decimal integer no greater than `max`.
std::optional<int32_t> ParsePositive(std::string_view text, int32_t max);

}  // namespace rezirezu::bench
