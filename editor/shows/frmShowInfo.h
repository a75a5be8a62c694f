#pragma once
// The show information window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmShowInfo : public rt::Form {
public:
    FrmShowInfo();

    // Captions of the window.
    void Beschrifte();
    // Reads the show information file Datei in folder Pfad into the window.
    void LadeShowInfo(const std::string& Pfad, const std::string& Datei);
};

extern FrmShowInfo frmShowInfo;
