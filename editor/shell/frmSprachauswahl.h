#pragma once
// The language window of the first start: one option per language (the option's index is
// the language number), shown modally; OK hides it and the start-up reads the options.
#include "platform/forms/Controls.h"

class FrmSprachauswahl : public rt::Form {
public:
    FrmSprachauswahl();

    rt::ControlArray<rt::OptionButton> OptLanguage{*this, "OptLanguage"};
    rt::CommandButton Command1{*this, "Command1"};

    // Each option is captioned with text 1 of its language (the language's own name); only
    // languages with texts of their own are offered.
    void Form_Load() override;
    // The close box keeps the choice, as OK does.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void OptLanguage_Click(int Index);
    void Command1_Click();

protected:
    void Design() override;
};

extern FrmSprachauswahl frmSprachauswahl;

// Whether language `Nummer` (0 … 9) has texts of its own: a non-empty language file in the
// program folder. The table falls back to English for the others.
bool SpracheHatEigeneTexte(int Nummer);
