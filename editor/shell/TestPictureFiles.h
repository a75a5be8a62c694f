#pragma once
// Test-picture files ("TestBilder\*.bin"): written by the main window's save button.
#include <cstdint>
#include <string>
#include <vector>

// One call of frmHaupt.TestbildSpeichern as it arrived. Until the writer exists the calls
// are only recorded, so their callers can be checked.
struct TestbildSpeicherAuftrag {
    std::string Dateiname;
    int16_t FigurNr = 0;
    bool CanvasGesperrt = false;  // frmHaupt.PicFigur_Sperren during the call
    bool operator==(const TestbildSpeicherAuftrag&) const = default;
};
std::vector<TestbildSpeicherAuftrag>& TestbildSpeicherAuftraege();
