#pragma once
// Section headers shared by the ILDA figure export and the show export: assembled in
// IldaHeader and appended to the bytes of the section being built.
#include <cstdint>
#include <string>

namespace IldaAbschnitt {

// IldaHeader(1 … 32): "ILDA", three zeros, the format, the program identifier, the record
// count, frame number and total (each high byte first; error 6 beyond 65535), the projector
// byte and a zero.
void Kopf32Setzen(uint8_t format, double anzahl, double frameNummer, double frameAnzahl, uint8_t projektor);
// IldaHeader(1 … 16) of a format-3 colour table for n colours: "ILDA", three zeros, 3, the
// data length 3n + 4 and the count n (each as 0, 0, high byte, low byte).
void Kopf16Setzen(double n);
// Appends IldaHeader(1 … bis) to `out`.
void KopfAnhaengen(std::string& out, long bis);

// The 797-byte palette section of Farbtabelle entries 0 … 254 (format 2, 255 entries).
std::string Palette();

} // namespace IldaAbschnitt
