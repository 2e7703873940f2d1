// Default options of the sanitized build, so direct ctest runs and the sanitized front end
// get them without any environment. ASAN_OPTIONS in the environment still overrides them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    // GCC 12's runtime on glibc 2.36 misplaces the start of the dynamic thread-local block of
    // Mesa's shader compiler (libLLVM), and the leak scan at exit then reads a bad address
    // (signal 11 in LeakSanitizer, on whichever test the allocation order lands it). Without
    // the __tls_get_addr interception those blocks are scanned as ordinary heap chunks.
    return "intercept_tls_get_addr=0";
}
#endif
