#pragma once
// Shared steps of the library scan and the figure saving's rebuild.
namespace Bibliothek {

// The DMX macro list with its four built-in entries, and the off macro built.
void MakroListeAnfangen();

} // namespace Bibliothek
