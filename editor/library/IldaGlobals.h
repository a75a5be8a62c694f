#pragma once
// Shared state of the ILDA reader and writers. Declared once here; ResetIldaGlobals() puts
// it back to the values the start-up sets (tests).
#include "platform/vb/VBArray.h"

#include <cstdint>

// ---- ILDA reading and writing -----------------------------------------------------------
// Bytes of the header or record being read or written (0 … 32; element k = byte k of a
// header; the reader puts record byte k in element k - 1).
extern vb::VBArray<uint8_t> IldaHeader;
// Position of the red and the blue byte relative to the green byte of a true-colour
// record: +1/-1 = "B G R (standard)", -1/+1 = "R G B". Not stored in the settings.
extern int16_t IldaRotVersatz;
extern int16_t IldaBlauVersatz;
// True while an ILDA file is read (the progress window then does not take the focus).
extern bool IldaLadenAktiv;
// The last ILDA file read carried its own colours (a section of format 3, 4 or 5).
extern bool IldaEchtfarbenGeladen;
// A caller sets it before the import command; the command clears it when no file was chosen.
extern bool DateiAuswahlOk;
// The last ILDA file read had indexed frames (formats 0, 1) whose points keep the file's
// colour indexes as colour numbers: they show in the colour table in force (the file's own
// palette section included), which lasts until the program ends.
extern bool IldaFarbnummernGelesen;
// The import said so once this session (the note that names what keeps the colours).
extern bool IldaFarbtabellenHinweisGezeigt;
// The show-from-ILDA command runs the import: it asks about the colour table itself, and the
// show it saves keeps the table.
extern bool IldaImportFuerShow;

// ---- show export (filled by the playback engine and the output stage) -------------------
// Export point buffer of the current pass: X, Y (device units 0 … 65535), R, G, B per
// point, point k at 5k … 5k + 4.
extern vb::VBArray<double> IldaExportWerte;
// Index of the first value of the last point in IldaExportWerte; -5 = empty.
extern long IldaExportPunktzahl;
// Per export slot -1 … 16 (-1 the single-figure export, 0 … 15 the outputs): file open,
// its file number, and the 1-based position of the next byte.
extern vb::VBArray<bool> IldaDateiOffen;
extern vb::VBArray<int16_t> IldaDateiNr;
extern vb::VBArray<int64_t> ShowExportSchreibPos;
// Frame number of the frame being appended (-1 before the first pass) and the total.
extern long IldaFrameNummer;
extern long IldaFrameAnzahl;
// From the export choice: no 24-bit table before each frame (choices 3 … 6), format 5
// (choice 5), format 0 (choice 6).
extern bool IldaOhneFarbtabelle;
extern bool IldaFormat5;
extern bool IldaFormat0;
// The output 0 … 15 whose points are being converted or exported (projector byte).
extern int16_t AktuellerAusgabeWeg;
// True while a show is rendered into ILDA files: converted points go to the export buffer.
extern bool IldaShowExportAktiv;
// The options' "export every figure into its own file": the File menu's figure export then
// runs over the whole library.
extern bool ExportAlleFigurenFiles;

// Back to the start-up values: IldaHeader 0 … 32 all zero, the "B G R" byte order, flags
// off, export slots closed, an empty export buffer.
void ResetIldaGlobals();
