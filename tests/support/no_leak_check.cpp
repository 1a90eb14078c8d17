// Linked into test binaries that open a GL context: Mesa's software driver leaks a little at exit from a
// library it has already unloaded, so the leak checker could not even name it. Everything else ASan checks
// stays on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
