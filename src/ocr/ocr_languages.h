#pragma once
// The ten languages the engine is handed, and how they are named to the
// user. IsOcrLanguage and ResolveOcrDataFolder (ocr.h) are defined with
// them.
#include <string>
#include <string_view>

namespace rezirezu::ocr {

// A language's data file in a tessdata folder: the code and this suffix.
inline constexpr char kTraineddataSuffix[] = ".traineddata";

// "English (eng)" for one of the ten codes; any other code quoted.
std::u16string LanguageLabel(std::string_view code);

}  // namespace rezirezu::ocr
