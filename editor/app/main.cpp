#include <cstdio>

// Placeholder entry point: the main window arrives with the window runtime and front-end.
int main() {
    std::puts("KorvandaleV7: laser-show editor and player (windows not built yet).");
    return 0;
}
