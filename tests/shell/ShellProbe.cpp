// Loaded and released by the library look-up tests; exports one function.
extern "C" int ShellProbeAnswer() {
    return 42;
}
