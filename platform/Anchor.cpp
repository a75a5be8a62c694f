namespace platform_anchor { int unused = 0; }
