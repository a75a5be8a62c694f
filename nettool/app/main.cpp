#include "frontend/qt/FrontEnd.h"
#include "nettool/app/PlaceholderMain.h"

int main(int argc, char** argv) { return qtfe::RunProgram(argc, argv, "Zellforn", frmPlaceholderMain); }
