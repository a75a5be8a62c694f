/*
 * Holds the state that ILDA import and show export share, so header bytes, flags and write
 * positions pass between them without parameters. One reset function gives the arrays their bounds
 * and the scalars their start values. It also runs during static initialisation, so the arrays
 * have their bounds once main starts.
 */
#include "editor/library/IldaGlobals.h"

vb::VBArray<uint8_t> IldaHeader;
int16_t IldaRotVersatz = 1;
int16_t IldaBlauVersatz = -1;
bool IldaLadenAktiv = false;
bool IldaEchtfarbenGeladen = false;
bool DateiAuswahlOk = false;
bool IldaFarbnummernGelesen = false;
bool IldaFarbtabellenHinweisGezeigt = false;
bool IldaImportFuerShow = false;

vb::VBArray<double> IldaExportWerte;
long IldaExportPunktzahl = -5;
vb::VBArray<bool> IldaDateiOffen;
vb::VBArray<int16_t> IldaDateiNr;
vb::VBArray<int64_t> ShowExportSchreibPos;
long IldaFrameNummer = -1;
long IldaFrameAnzahl = 0;
bool IldaOhneFarbtabelle = false;
bool IldaFormat5 = false;
bool IldaFormat0 = false;
int16_t AktuellerAusgabeWeg = 0;
bool IldaShowExportAktiv = false;
bool ExportAlleFigurenFiles = false;

namespace {
// Code that runs without the start-up (tests, tools) finds the buffers usable.
struct Initialiser {
    // Must stay below the array definitions: objects in one source file are constructed top to
    // bottom, and the reset calls ReDim on them.
    Initialiser() { ResetIldaGlobals(); }
} initialiser;
} // namespace

void ResetIldaGlobals() {
    IldaHeader.ReDim(0, 32);
    IldaRotVersatz = 1;
    IldaBlauVersatz = -1;
    IldaLadenAktiv = false;
    IldaEchtfarbenGeladen = false;
    DateiAuswahlOk = false;
    IldaFarbnummernGelesen = false;
    IldaFarbtabellenHinweisGezeigt = false;
    IldaImportFuerShow = false;

    IldaExportWerte.ReDim(0, 0);
    IldaExportPunktzahl = -5;
    // The lower bound -1 lets a slot number index directly, 18 elements in all.
    IldaDateiOffen.ReDim(-1, 16);
    IldaDateiNr.ReDim(-1, 16);
    ShowExportSchreibPos.ReDim(-1, 16);
    IldaFrameNummer = -1;
    IldaFrameAnzahl = 0;
    IldaOhneFarbtabelle = false;
    IldaFormat5 = false;
    IldaFormat0 = false;
    AktuellerAusgabeWeg = 0;
    IldaShowExportAktiv = false;
    ExportAlleFigurenFiles = false;
}
