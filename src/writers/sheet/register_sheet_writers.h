#pragma once
// Plugs the spreadsheet writers into the engine's registry. Called once by
// the program-wide registration before an engine is made.
namespace rezirezu::sheet {

void RegisterSheetWriters();

}  // namespace rezirezu::sheet
