// Compiled by the build's tests with the curses-free library's include path:
// it must fail there, whichever curses header it names.
#include PROBED_HEADER

int main() { return 0; }
