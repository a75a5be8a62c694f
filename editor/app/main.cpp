#include "editor/app/PlaceholderMain.h"
#include "frontend/qt/FrontEnd.h"

int main(int argc, char** argv) { return qtfe::RunProgram(argc, argv, "KorvandaleV7", frmPlaceholderMain); }
