// Settings sections whose windows are built later: declared with the passes that call them.
#include "editor/settings/SettingsFile.h"

#include "platform/diag/Pending.h"

namespace Einstellungsdatei {

void TasteLoesenLaden() { PENDING(); }
void TasteLoesenSpeichern() { PENDING(); }
void TextSmsOptionenLaden() { PENDING(); }
void TextSmsOptionenSpeichern() { PENDING(); }
void MidiOptionenLaden() { PENDING(); }
void MidiOptionenSpeichern() { PENDING(); }
void HauptfensterEinstellungenLaden() { PENDING(); }
void HauptfensterEinstellungenSpeichern() { PENDING(); }
void FarbachseSpeichern() { PENDING(); }
void EffektfensterEinstellungenLaden() { PENDING(); }
void SprachEinstellungLaden() { PENDING(); }
void AllgemeineEinstellungenLaden() { PENDING(); }
void SonstigeOptionenSpeichern() { PENDING(); }
void FarbkorrekturSpeichern() { PENDING(); }
void DmxFensterEinstellungenLaden() { PENDING(); }
void DmxOptionenSpeichern() { PENDING(); }
void DmxFensterEinstellungenSpeichern() { PENDING(); }

} // namespace Einstellungsdatei
