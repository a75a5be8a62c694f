/*
 * Builds the colour chase window, labels it in the program's language and keeps it intact while a
 * run is under way. The fixed captions set when the window is laid out are replaced on load by
 * texts from the message table. During a run two guards work together: Sperren disables the
 * inputs, and laufAktiv_ makes the window refuse to unload.
 */
#include "editor/import/frmFarbenDurchschieben.h"

#include "editor/core/Globals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"

FrmFarbenDurchschieben frmFarbenDurchschieben;

FrmFarbenDurchschieben::FrmFarbenDurchschieben() : Form("frmFarbenDurchschieben") {
    cmdSchliessen.Click = [this] { cmdSchliessen_Click(); };
    cmdAusfuehren.Click = [this] { cmdAusfuehren_Click(); };
    // optAlleFrames.Click: no action.
}

void FrmFarbenDurchschieben::Design() {
    SetCaption("Farben Durchschieben");
    // The design's size is that of the inner area (the controls reach its lower edge).
    Move(Left(), Top(), 7980 + Width() - ScaleWidth(), 5055 + Height() - ScaleHeight());
    checkAnsteigendePunktzahl.SetCaption("Richtung Steigender Punktzahlen");
    checkAnsteigendePunktzahl.Move(720, 120, 3615, 375);
    checkAnsteigendePunktzahl.SetValue(rt::vbChecked);
    optAuchBlanking.SetCaption("Auch Blanking");
    optAuchBlanking.Move(720, 720, 3615, 375);
    optAlleFrames.SetCaption("AlleFrames");
    optAlleFrames.Move(720, 1320, 3735, 375);
    cmdSchliessen.SetCaption("Fenster schließen"_cp);
    cmdSchliessen.Move(4680, 3960, 2175, 615);
    cmdAusfuehren.SetCaption("Ausführen"_cp);
    cmdAusfuehren.Move(720, 3960, 2415, 615);
}

void FrmFarbenDurchschieben::Form_Load() { BeschrifteFenster(); }

// Reads Sprache at the time of the call, so after a change of language the captions stay as they
// are until this runs again.
void FrmFarbenDurchschieben::BeschrifteFenster() {
    SetCaption(MessageTable(Sprache, 1072));
    checkAnsteigendePunktzahl.SetCaption(MessageTable(Sprache, 1075));
    optAuchBlanking.SetCaption(MessageTable(Sprache, 1076));
    optAlleFrames.SetCaption(MessageTable(Sprache, 1077));
    cmdAusfuehren.SetCaption(MessageTable(Sprache, 773));
    cmdSchliessen.SetCaption(MessageTable(Sprache, 470));
}

void FrmFarbenDurchschieben::cmdSchliessen_Click() { Hide(); }

void FrmFarbenDurchschieben::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Unloading under a run would take its switches and buttons away mid-way.
    if (laufAktiv_) Cancel = 1;
}

// The close button is left out and stays usable, since it only hides the window. Each control has
// its own ResumeNext, so one that fails does not keep the rest from being switched.
void FrmFarbenDurchschieben::Sperren(bool an) {
    for (rt::Control* c : std::initializer_list<rt::Control*>{&checkAnsteigendePunktzahl, &optAuchBlanking,
                                                               &optAlleFrames, &cmdAusfuehren})
        rt::ResumeNext([&] { c->SetEnabled(!an); });
}
