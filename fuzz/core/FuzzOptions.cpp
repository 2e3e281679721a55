// The sanitizer defaults of the fuzz targets (ASAN_OPTIONS still overrides each of them).
// Every allocation records its stack; with the full default depth that record took about a third of a
// frames run, whose handlers build whole screens. Two frames still name the allocating function; to
// read a report's full allocation and free stacks, run its input again with
// ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2";
}
