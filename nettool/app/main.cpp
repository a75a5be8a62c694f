#include <cstdio>

// Placeholder entry point: the window arrives with the window runtime and front-end.
int main() {
    std::puts("Zellforn: network laser interface tool (windows not built yet).");
    return 0;
}
