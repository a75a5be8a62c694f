/*
 * Defines the shared DMX state and gives the tables and the first four macros their start-up
 * contents, with LeererDmxSchritt supplying the single step of each macro.
 */
#include "editor/dmx/DmxMacros.h"

vb::VBArray<DmxMacro> DmxMakros;
int16_t DmxMakroNr = 0;
int16_t AktuellesMakro = 0;
double DmxMaster = 1;
vb::VBArray<int16_t> KeyMakro;
KeyMakroHerkunft KeyMakroGelesen;
vb::VBArray<uint8_t> DmxOut;
vb::VBArray<uint8_t> DmxIstWerte;
vb::VBArray2<double> DmxUeberblendDelta;
double DmxUeberblendRest = 0;
vb::VBArray<uint8_t> DmxIn;

void DmxTabellenAnlegen() {
    DmxOut.ReDim(0, kDmxKanaele);
    DmxIstWerte.ReDim(0, kDmxKanaele);
    DmxUeberblendDelta.ReDim(1, kDmxKanaele, 1, kDmxKanaele);
    KeyMakro.ReDim(0, 3000);
    // The origin is reset together with the table: while Ordner is empty, cmdSaveKeyList_Click
    // does not overwrite a folder's existing DMX.ord.
    KeyMakroGelesen = KeyMakroHerkunft{};
    DmxIn.ReDim(-600, 600);
}

DmxSchritt LeererDmxSchritt() {
    DmxSchritt s;
    for (long c = 1; c <= kDmxKanaele; ++c) {
        s.Wert(c) = -1;
        s.Gesetzt(c) = -1;
        s.Flag(c) = 255;
    }
    return s;
}

void DmxMakrosAnlegen() {
    DmxMakros.ReDim(0, 3);
    // The counter is the global itself, so it stands at 4 after the loop.
    for (DmxMakroNr = 0; DmxMakroNr <= 3; ++DmxMakroNr) {
        DmxMacro& m = DmxMakros(DmxMakroNr);
        m.Schritte.ReDim(0, 0);
        m.Schritte(0) = LeererDmxSchritt();
        m.Einstellungen = vb::VBFixedArray<int32_t, 0, 400>{};
        m.Einstellungen(3) = 1;
        m.Einstellungen(4) = 0;
        m.Einstellungen(1) = 0;
        m.Einstellungen(2) = 0;
    }
}
