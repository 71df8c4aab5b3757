#pragma once
// Colour spaces as the check reads them: the tables of Indexed spaces, the
// tint functions of Separation and DeviceN spaces (a damaged one is set to
// paint black), and shadings, which are colours and functions too.
#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// How the library tells the colour space `space` from others as it keeps
// what it loads: by its object when it is an indirect one, else by what it
// holds, as written here. Empty when it cannot be written.
std::string SpaceKey(fz_context* ctx, pdf_obj* space);

// Whether `name` is a device colour space (or an abbreviation of one, as
// inline pictures write them), which has nothing to read.
bool IsDeviceColorSpace(std::string_view name);

// What an Indexed colour space's table gives: the library reads as many
// bytes as its colours need and pads what is missing with zeros, which
// paint black.
struct ColourTable {
  bool indexed = false;  // the space is an Indexed one
  int highest = 0;       // the highest index it declares
  int64_t whole = 0;     // the colours the table gives whole
  bool broken = false;   // its stream failed before giving them all
};

// The table of the colour space `space` (named in `resources` or given)
// when it is an Indexed one.
ColourTable TableOf(PageRead& read, pdf_obj* space, pdf_obj* resources);

// Whether every colour a table of `table.whole` colours paints is there.
bool WholeTable(const ColourTable& table);

// Reads the colour space `space`, given or named in `resources`: the
// spaces it is made of, its tint function, whether its table is a stream
// or a string (how much of it is there is judged where its colours are
// used: TableOf).
void ReadColorSpace(PageRead& read, pdf_obj* space, pdf_obj* resources, int depth);

// Reads the function `function` (or an array of them) and those it is
// made of.
void ReadFunction(PageRead& read, pdf_obj* function, int depth);

// Reads the shading `shading`: its stream, colour space and functions.
void ReadShading(PageRead& read, pdf_obj* shading, pdf_obj* resources, int depth);

}  // namespace rezirezu::pdf::damage
