#include "fonts/font_stand_ins.h"

namespace rezirezu::fonts {

namespace {

// The Chinese faces are keyed by their localised family names, which is how
// the measuring tables and the substitution table name them; their English
// names are PDF font names, not families.
constexpr FontStandIn kStandIns[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Calibri", u"Carlito"},
    {u"Cambria", u"Caladea"},
    {u"宋体", u"Noto Serif CJK SC"},
    {u"新宋体", u"Noto Serif CJK SC"},
    {u"仿宋", u"Noto Serif CJK SC"},
    {u"楷体", u"Noto Serif CJK SC"},
    {u"华文宋体", u"Noto Serif CJK SC"},
    {u"华文仿宋", u"Noto Serif CJK SC"},
    {u"华文楷体", u"Noto Serif CJK SC"},
    {u"华文中宋", u"Noto Serif CJK SC"},
    {u"黑体", u"Noto Sans CJK SC"},
    {u"华文细黑", u"Noto Sans CJK SC"},
    {u"微软雅黑", u"Noto Sans CJK SC"},
    {u"微软雅黑 Light", u"Noto Sans CJK SC"},
    {u"Arial Unicode MS", u"Noto Sans CJK SC"},
    {u"PMingLiU", u"Noto Serif CJK TC"},
    {u"PMingLiU-ExtB", u"Noto Serif CJK TC"},
    {u"MingLiU", u"Noto Serif CJK TC"},
    {u"Microsoft JhengHei", u"Noto Sans CJK TC"},
    {u"MS Gothic", u"Noto Sans CJK JP"},
    {u"MS Mincho", u"Noto Serif CJK JP"},
    {u"Malgun Gothic", u"Noto Sans CJK KR"},
    {u"Gulim", u"Noto Sans CJK KR"},
    {u"Dotum", u"Noto Sans CJK KR"},
    {u"Batang", u"Noto Serif CJK KR"},
};

}  // namespace

std::span<const FontStandIn> FontStandIns() { return kStandIns; }

std::optional<std::u16string_view> FindFontStandIn(std::u16string_view face) {
  for (const FontStandIn& entry : kStandIns) {
    if (entry.face == face) return entry.standIn;
  }
  return std::nullopt;
}

}  // namespace rezirezu::fonts
