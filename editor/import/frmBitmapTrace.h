#pragma once
// The bitmap-trace window: load a picture into the square picture area, set accuracy, corner
// emphasis, line interpolation and size, trace ("FindKontur") with the stage pictures shown
// over the picture area and the result in the two previews at the left, and hand the traced
// points over into the working figure ("Als Figur Übernehmen").
#include "editor/import/BitmapTrace.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Cp1252Literal.h"

#include <optional>

using vb::literals::operator""_cp;

class FrmBitmapTrace : public rt::Form {
public:
    FrmBitmapTrace();

    // The result previews (canvas units, Y up, after a picture was loaded).
    rt::PictureBox PicPunkte{*this, "PicPunkte"};
    rt::PictureBox picErgebniss{*this, "picErgebniss"};
    rt::CommandButton cmdOpenPicture{*this, "cmdOpenPicture"};
    rt::CommandButton cmdKontur{*this, "cmdKontur"};
    rt::CommandButton cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::Frame fraOptionen{*this, "fraOptionen"};
    rt::Label lbl{*this, "lbl"};
    rt::Label Label1{*this, "Label1"};
    rt::Label Label2{*this, "Label2"};
    rt::Label Label3{*this, "Label3"};
    rt::HScrollBar scrGenauigkeit{*this, "scrGenauigkeit"};
    rt::HScrollBar scrEckSchaerfe{*this, "scrEckSchärfe"_cp};
    rt::HScrollBar scrInterpolation{*this, "scrInterpolation"};
    rt::HScrollBar scrGroesse{*this, "scrGroeße"_cp};
    rt::TextBox txtEckSchaerfe{*this, "txtEckSchärfe"_cp};
    rt::TextBox txtInterpolation{*this, "txtInterpolation"};
    rt::TextBox txtGroesse{*this, "txtGroeße"_cp};
    // The picture area (what a run captures) and, at the same place, the stage pictures.
    rt::PictureBox PicQuelle{*this, "PicQuelle"};
    rt::PictureBox picZwischenbild{*this, "picZwischenbild"};
    // Hidden loader: the picture at its own size.
    rt::PictureBox picEingang{*this, "picEingang"};
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};

    // The simplification tolerance in pixels of the loaded picture (the accuracy slider's;
    // empty counts as 0).
    std::optional<double> SollMaxDist;
    // The capture exists (during a run, and after a run ended by Cancel in its error box).
    bool DibBereit = false;
    BitmapTrace::BildBereich Bereich;
    BitmapTrace::BildBytes BildDaten, BildKopie;
    // The answer of the last error box of a run.
    int Antwort = 0;
    // Where the last loaded picture was painted in the picture area; nothing until one is.
    std::optional<BitmapTrace::BildRechteck> GemalteFlaeche;
    // The largest speck (pixels of the area) a run takes for noise: two by two pixels of the
    // loaded picture as it was painted into the area, at least 4.
    int32_t FleckGroesse() const;
    // Pixels of the picture area per pixel of the loaded picture as it was painted (1 before).
    double FlaechenpixelProBildpixel() const;
    // A run is under way (a second "FindKontur" meanwhile is ignored).
    bool LaeuftGerade() const noexcept { return laeuft_; }

    void Beschriften();
    void cmdOpenPicture_Click();
    void StretchPicture(int32_t ZielBreite, int32_t ZielHoehe);
    // The picture area as the largest square the window leaves (95 %), with the loaded picture
    // painted into it anew.
    void BildEinpassen();
    void cmdKontur_Click();
    void MakeBlend();
    void cmdUebernehmen_Click();
    void scrGenauigkeit_Change();
    void scrEckSchaerfe_Change();
    void scrInterpolation_Change();
    void scrGroesse_Change();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;

private:
    bool laeuft_ = false;
    // The window's size changed while a capture existed: the area is fitted once it is gone.
    bool einpassenAusstehend_ = false;
};

extern FrmBitmapTrace frmBitmapTrace;
