#pragma once
// The end of a command behind a check box used as a push button, however the command is
// left: the box is unticked while the busy flag still holds (the Click that unticking raises
// is swallowed by the flag), then the flag is cleared.
#include "platform/forms/Controls.h"
#include "platform/forms/ErrorTrap.h"

class KnopfFreigabe {
public:
    KnopfFreigabe(rt::CheckBox& knopf, bool& besetzt) : knopf_(knopf), besetzt_(besetzt) {}
    ~KnopfFreigabe() {
        rt::ResumeNext([this] { knopf_.SetValue(rt::vbUnchecked); });
        besetzt_ = false;
    }
    KnopfFreigabe(const KnopfFreigabe&) = delete;
    KnopfFreigabe& operator=(const KnopfFreigabe&) = delete;

private:
    rt::CheckBox& knopf_;
    bool& besetzt_;
};
