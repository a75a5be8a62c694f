// The boot and flash tools' handlers: each acts on the interface chosen in the device chooser
// and does nothing when it is not usable.
#include "nettool/app/Form1.h"
#include "nettool/driver/BootTools.h"
#include "nettool/driver/NetDevice.h"

namespace {
// The handle is looked up from the chooser's current row on each click, so a handler acts on the
// present choice and not on a remembered one.
int32_t SelectedHandle(const TForm1& f) { return zellforn::Get_Device_Handle(f.ComboBox_SelectDevice.ListIndex()); }
// A handle is usable while the driver still maps it to a device index; kNoDevice means it maps to
// none.
bool Usable(int32_t handle) { return zellforn::Get_Device_Index(handle) != zellforn::kNoDevice; }
} // namespace

void TForm1::Button7Click() {
    const int32_t h = SelectedHandle(*this);
    if (!Usable(h)) return;
    // An empty reply leaves the memo's earlier text in place.
    if (std::string line = zellforn::Echo_Test(h); !line.empty()) Memo1.SetText(line);
}

void TForm1::Button9Click() {
    if (const int32_t h = SelectedHandle(*this); Usable(h)) zellforn::Enter_Application(h);
}

void TForm1::Button10Click() {
    if (const int32_t h = SelectedHandle(*this); Usable(h)) zellforn::Enter_Bootloader(h);
}

void TForm1::Button14Click() {
    const int32_t h = SelectedHandle(*this);
    if (!Usable(h)) return;
    // The status text replaces the memo's contents even when it is empty.
    Memo1.SetText(zellforn::Flash_Status_Text(h));
}

void TForm1::Button15Click() {
    if (const int32_t h = SelectedHandle(*this); Usable(h)) zellforn::Set_Read_Protection(h);
}

void TForm1::Button16Click() {
    if (const int32_t h = SelectedHandle(*this); Usable(h)) zellforn::Clear_Read_Protection(h);
}

void TForm1::ComboBox_ROP_LevelChange() {
    const int index = ComboBox_ROP_Level.ListIndex();
    const zellforn::Tool_Message m = zellforn::Protection_Level_Chosen(index);
    if (m.show) rt::MsgBox(m.text, rt::vbOKOnly, m.title);
    // With no row chosen the index is -1, and the level stored earlier is kept.
    if (index >= 0) RopLevelForUpdates = index;
}
