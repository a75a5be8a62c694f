#include "editor/shell/TestPictureFiles.h"

#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

std::vector<TestbildSpeicherAuftrag>& TestbildSpeicherAuftraege() {
    static std::vector<TestbildSpeicherAuftrag> auftraege;
    return auftraege;
}

// The file writer comes with the start-up's test pictures; it must replace an existing file
// only once the new one is complete.
void FrmHaupt::TestbildSpeichern(const std::string& Dateiname, int16_t FigurNr) {
    PENDING();
    TestbildSpeicherAuftraege().push_back({Dateiname, FigurNr, PicFigur_Sperren});
}
