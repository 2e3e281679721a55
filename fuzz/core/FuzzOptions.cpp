// The sanitizer defaults of the fuzz targets (ASAN_OPTIONS still overrides each of them).
// Every allocation records its stack; with the full default depth that record took about a third of a
// frames run, whose handlers build whole screens. Two frames still name the allocating function; to
// read a report's full allocation and free stacks, run its input again with
// ASAN_OPTIONS=malloc_context_size=30.
// Freed memory waits in a 64 MB quarantine (the default 256 MB) before it is used again: a use after free
// is still caught for hundreds of inputs, and the screens' allocations come back from memory still
// mapped and in cache, where the full quarantine made most of them fault in fresh pages.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2:quarantine_size_mb=64";
}
