#pragma once
// The check-box column of track side 0 … 15 in a window that shows the routing matrix (the
// options window and the playlist both name their columns SpurAZuordnung … SpurPZuordnung, G
// and J in lower case).
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/vb/VbError.h"

template <class Fenster>
rt::ControlArray<rt::CheckBox>& SeitenSpalte(Fenster& f, int Seite) {
    rt::ControlArray<rt::CheckBox>* const seiten[16] = {
        &f.SpurAZuordnung, &f.SpurBZuordnung, &f.SpurCZuordnung, &f.SpurDZuordnung, &f.SpurEZuordnung, &f.SpurFZuordnung,
        &f.SpurgZuordnung, &f.SpurHZuordnung, &f.SpurIZuordnung, &f.SpurjZuordnung, &f.SpurKZuordnung, &f.SpurLZuordnung,
        &f.SpurMZuordnung, &f.SpurNZuordnung, &f.SpurOZuordnung, &f.SpurPZuordnung};
    if (Seite < 0 || Seite > 15) vb::Raise(vb::ErrSubscriptOutOfRange, "SpurZuordnung");
    return *seiten[Seite];
}
