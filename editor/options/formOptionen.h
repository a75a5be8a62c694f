#pragma once
// The options window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

class FormOptionen : public rt::Form {
public:
    FormOptionen();

    // ---- output routing page ------------------------------------------------------------
    // One label per output A to P; red (255) while this program holds the output's device
    // open, the skin's background colour after it closed it.
    rt::ControlArray<rt::Label> lblSpurSeite{*this, "lblSpurSeite"};

    // ---- window services ----------------------------------------------------------------
    // "Fortschrittsbalken im Vordergrund": the progress window takes the focus.
    rt::CheckBox checkFortschrittImVordergrund{*this, "checkFortschrittImVordergrund"};
    // Captions, option texts and list entries of all pages.
    void BeschrifteOptionenButtons();

    // ---- colours --------------------------------------------------------------------------
    // Rebuilds the corrected colour tables of one output (0 … 15) from Farbtabelle.
    void FarbenKorrigieren(int16_t Ausgabe);
    // The byte order of true-colour ILDA records: 0 "R G B", 1 "B G R (standard)".
    void RGB_Order_Click(int Index);

    // ---- colour curves of the chosen output -----------------------------------------------
    // Red, green and blue curve, scaled at load to x -1 … 256 and y 256 (top) … -1 (bottom).
    rt::ControlArray<rt::PictureBox> picKennlinie{*this, "picKennlinie"};

protected:
    void Design() override;
    void Form_Load() override;
};

extern FormOptionen formOptionen;

// Start folders of the file dialogs (0 … 10); the start-up sets every entry to UserDataPfad.
extern vb::VBArray<std::string> StartPfad;
