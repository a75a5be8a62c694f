// The options' other sections (language, colour choice, paths, colour correction, skins and
// the rest): declared with the passes that call them, built with those sections.
#include "editor/settings/SettingsFile.h"

#include "platform/diag/Pending.h"

namespace Einstellungsdatei {

void SprachEinstellungLaden() { PENDING(); }
void MonitorSchalterLaden() { PENDING(); }
void FarbwahlArtLaden() { PENDING(); }
void StartPfadeLaden() { PENDING(); }
void FarbkorrekturLaden() { PENDING(); }
void PlayListPfadPrefixLaden() { PENDING(); }
void AbschaltzeitLaden() { PENDING(); }
void AusgabeVerschiebungUndSkinnLaden() { PENDING(); }
void MaxDeviceCountLaden() { PENDING(); }
void SonstigeOptionenSpeichern() { PENDING(); }
void FarbkorrekturSpeichern() { PENDING(); }

} // namespace Einstellungsdatei
