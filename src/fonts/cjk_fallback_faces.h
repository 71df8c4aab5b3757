#pragma once
// The families that East Asian text falls back to. They are compared and
// written by these exact names; SimSun goes by its localised family name.

#include <string_view>

namespace rezirezu::fonts {

inline constexpr std::u16string_view kSimSunFace = u"宋体";
inline constexpr std::u16string_view kArialUnicodeFace = u"Arial Unicode MS";
inline constexpr std::u16string_view kJhengHeiFace = u"Microsoft JhengHei";
inline constexpr std::u16string_view kMsGothicFace = u"MS Gothic";
inline constexpr std::u16string_view kMalgunGothicFace = u"Malgun Gothic";
inline constexpr std::u16string_view kBatangFace = u"Batang";

}  // namespace rezirezu::fonts
