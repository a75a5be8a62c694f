#include "editor/sequencer/frmKurve.h"

#include "editor/sequencer/TimelineData.h"
#include "platform/diag/Pending.h"
#include "platform/vb/Numbers.h"

#include <utility>
#include <vector>

FrmKurve frmKurve;

FrmKurve::FrmKurve() : Form("frmKurve") {}

void FrmKurve::Beschrifte() { PENDING(); }

void FrmKurve::KurfeSort(int32_t lb, int32_t ub) {
    while (lb < ub) {
        const double pivot = (static_cast<double>(KurvenPunkte(lb).Zeit) + KurvenPunkte(ub).Zeit) / 2;
        int32_t i = lb, j = ub;
        for (;;) {
            while (KurvenPunkte(i).Zeit < pivot) ++i;
            while (KurvenPunkte(j).Zeit > pivot) --j;
            if (i > j) break;
            std::swap(KurvenPunkte(i), KurvenPunkte(j));
            ++i;
            --j;
            if (i > j) break;
        }
        // The smaller side recursively, the larger one in the loop: the depth stays small.
        if (j - lb < ub - i) {
            if (lb < j) KurfeSort(lb, j);
            lb = i;
        } else {
            if (i < ub) KurfeSort(i, ub);
            ub = j;
        }
    }
}

void FrmKurve::WerteRaster() {
    if (KurvenPunkte.UBound() <= 1) return;
    // Equal times: the later point of each pair goes.
    vb::VBArray<KurvenPunkt> ohne(0, 0);
    {
        long m = 0;
        for (long i = 1; i <= KurvenPunkte.UBound(); ++i)
            if (i == 1 || KurvenPunkte(i).Zeit != KurvenPunkte(i - 1).Zeit) ++m;
        ohne.ReDim(0, m);
        long j = 0;
        for (long i = 1; i <= KurvenPunkte.UBound(); ++i)
            if (i == 1 || KurvenPunkte(i).Zeit != KurvenPunkte(i - 1).Zeit) ohne(++j) = KurvenPunkte(i);
    }
    std::vector<KurvenPunkt> neu{ohne(1)};
    for (long i = 2; i <= ohne.UBound(); ++i) {
        const KurvenPunkt a = ohne(i - 1), b = ohne(i);
        const double steigung = static_cast<double>(b.Wert - a.Wert) / (static_cast<double>(b.Zeit) - a.Zeit);
        const double versatz = a.Wert - a.Zeit * steigung;
        auto punkt = [&](int v) { neu.push_back(KurvenPunkt{vb::CLng((v - versatz) / steigung), static_cast<int16_t>(v)}); };
        if (a.Wert < b.Wert)
            for (int v = a.Wert + 1; v <= b.Wert - 1; ++v) punkt(v);
        else if (a.Wert > b.Wert)
            for (int v = a.Wert - 1; v >= b.Wert + 1; --v) punkt(v);
        neu.push_back(b);
    }
    KurvenPunkte.ReDim(0, static_cast<long>(neu.size()));
    for (std::size_t k = 0; k < neu.size(); ++k) KurvenPunkte(static_cast<long>(k) + 1) = neu[k];
    RefreshPicKurve();
}

void FrmKurve::RefreshPicKurve() {
    if (KurvenPunkte.UBound() > 0) KurfeSort(1, static_cast<int32_t>(KurvenPunkte.UBound()));
    // Drawing the curve comes with the curve editor's window.
    PENDING();
}

// The curve editor's window comes with its own issue; until then these draw nothing and the
// modal show returns at once (the points stay as the command prepared them).
void FrmKurve::KurveScala() { PENDING(); }
void FrmKurve::KurveVorbereiten() { PENDING(); }
void FrmKurve::ModalZeigen() { PENDING(); }
