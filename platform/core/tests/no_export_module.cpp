// A language module in name only: it exports no resource table, so the
// language choice must ignore it.
extern "C" __attribute__((visibility("default"))) int tolvane_something_else(void) { return 1; }
