#include "editor/shell/frmHaupt.h"
#include "frontend/qt/FrontEnd.h"

// Loading the main window is the whole start-up.
int main(int argc, char** argv) { return qtfe::RunProgram(argc, argv, "KorvandaleV7", frmHaupt); }
