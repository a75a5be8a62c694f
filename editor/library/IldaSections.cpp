/*
 * Builds ILDA section headers and a complete palette section as bytes. The header functions fill
 * the shared IldaHeader and KopfAnhaengen copies it to the output string, so a header must be
 * appended before the next one is set.
 */
#include "editor/library/IldaSections.h"

#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/vb/Numbers.h"

namespace IldaAbschnitt {

namespace {
void Signatur(uint8_t format) {
    IldaHeader(1) = 'I';
    IldaHeader(2) = 'L';
    IldaHeader(3) = 'D';
    IldaHeader(4) = 'A';
    IldaHeader(5) = 0;
    IldaHeader(6) = 0;
    IldaHeader(7) = 0;
    IldaHeader(8) = format;
}
void Feld16(long erstes, double wert) {
    IldaHeader(erstes) = frmHaupt.HighByte(wert);
    IldaHeader(erstes + 1) = frmHaupt.LowByte(wert);
}
} // namespace

void Kopf32Setzen(uint8_t format, double anzahl, double frameNummer, double frameAnzahl, uint8_t projektor) {
    Signatur(format);
    frmHaupt.IldaByte_9_bis_24();
    Feld16(25, anzahl);
    Feld16(27, frameNummer);
    Feld16(29, frameAnzahl);
    IldaHeader(31) = projektor;
    IldaHeader(32) = 0;
}

void Kopf16Setzen(double n) {
    Signatur(3);
    IldaHeader(9) = 0;
    IldaHeader(10) = 0;
    // Counts the four bytes 13 to 16 plus three per colour: n = 256 gives 772.
    Feld16(11, 3 * n + 4);
    IldaHeader(13) = 0;
    IldaHeader(14) = 0;
    Feld16(15, n);
}

void KopfAnhaengen(std::string& out, long bis) {
    // Starts at 1 because element 0 is no header byte.
    for (long i = 1; i <= bis; ++i) out.push_back(static_cast<char>(IldaHeader(i)));
}

std::string Palette() {
    std::string out;
    // 32 header bytes and 765 colour bytes, 797 in one allocation.
    out.reserve(32 + 255 * 3);
    Kopf32Setzen(2, 255, 0, 0, 0);
    KopfAnhaengen(out, 32);
    for (long i = 0; i <= 254; ++i)
        for (long c = 0; c <= 2; ++c) out.push_back(static_cast<char>(vb::CByte(Farbtabelle(i, c))));
    return out;
}

} // namespace IldaAbschnitt
